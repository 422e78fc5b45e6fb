/*
 * Computes a 64-bit byte hash and keeps the quality collector's notes. Each frame or log line
 * appends one FrameFact, and files_ records where each file's facts begin. Later notes about a
 * record or a defect amend the last fact, and skip tallies live on the current file. Every change
 * bumps revision_.
 */
#include "state/quality_collector.h"

#include <cstring>

namespace vantrel {
namespace {

// 128-bit integer (GCC/Clang extension), so that Fold can keep the full product.
__extension__ using Wide = unsigned __int128;

constexpr std::uint64_t kMixA = 0xa0761d6478bd642full;
constexpr std::uint64_t kMixB = 0xe7037ed1a0b428dbull;
constexpr std::uint64_t kMixC = 0x8ebc6af09c88c6e3ull;
constexpr std::uint64_t kMixD = 0x589965cc75374cc3ull;

// The two halves of the 128-bit product folded together.
inline std::uint64_t Fold(std::uint64_t a, std::uint64_t b) {
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

// memcpy allows unaligned reads; the word takes the host's byte order, so hash values depend on
// it.
inline std::uint64_t Load(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

}  // namespace

std::uint64_t HashBytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Four lanes of 16 bytes each, so that the multiplications overlap.
  std::uint64_t lane[4] = {kMixA ^ size, kMixB, kMixC, kMixD};
  std::size_t i = 0;
  for (; i + 64 <= size; i += 64)
    for (int k = 0; k < 4; ++k) lane[k] = Fold(Load(p + i + 16 * k) ^ kMixC, Load(p + i + 16 * k + 8) ^ lane[k]);
  // The remaining whole 8-byte words go to the lanes in turn from lane 0. For size 20 there is no
  // block: words 0 and 8 go to lanes 0 and 1, and 4 bytes remain as the tail.
  for (int k = 0; i + 8 <= size; i += 8, k = (k + 1) % 4) lane[k] = Fold(Load(p + i) ^ kMixC, lane[k] ^ kMixD);
  if (i < size) {
    std::uint64_t rest = 0;
    // The 1 to 7 tail bytes are zero-padded into a word, and the tail length is mixed in with
    // them.
    std::memcpy(&rest, p + i, size - i);
    lane[3] = Fold(rest ^ kMixA, lane[3] ^ kMixC ^ (size - i));
  }
  return Fold(lane[0] ^ Fold(lane[1], kMixB), lane[2] ^ Fold(lane[3], kMixD));
}

// Room for a full store's frames and as many again of other satellites
// before the facts move: one huge page.
QualityCollector::QualityCollector() { facts_.reserve((std::size_t{2} << 20) / sizeof(FrameFact)); }

void QualityCollector::Clear() {
  facts_.clear();
  files_.clear();
  recordBase_ = 0;
  ++revision_;
}

void QualityCollector::BeginFile(std::string path) {
  // The file's facts begin at the current end of facts_; a file that notes nothing gets the same
  // firstFact as the next file.
  files_.push_back({std::move(path), facts_.size(), {}});
  ++revision_;
}

FileFacts& QualityCollector::CurrentFile() {
  // An unnamed file entry, so that every fact and skip belongs to some file.
  if (files_.empty()) files_.push_back({});  // frames decoded outside a reader
  return files_.back();
}

std::span<const FrameFact> QualityCollector::FactsOf(std::size_t i) const {
  // With files starting at 0 and 40 and 100 facts, file 0 is facts [0, 40) and file 1 is [40,
  // 100); i must be below files_.size().
  const std::size_t end = i + 1 < files_.size() ? files_[i + 1].firstFact : facts_.size();
  return std::span(facts_).subspan(files_[i].firstFact, end - files_[i].firstFact);
}

void QualityCollector::NoteFrame(std::span<const std::uint8_t> bytes, FrameClass frameClass, int frameType) {
  if (frameClass != FrameClass::FirstSatellite)
    NoteSkip(frameClass == FrameClass::SecondSatellite ? SkipReason::SecondSatelliteFrame
                                                       : SkipReason::OtherHeaderFrame);
  CurrentFile();
  FrameFact& fact = facts_.emplace_back();
  fact.hash = HashBytes(bytes.data(), bytes.size());
  fact.frameType = static_cast<std::int16_t>(frameType);
  fact.frameClass = frameClass;
  ++revision_;
}

void QualityCollector::NoteLogLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  // A line with no comma is hashed whole.
  if (comma != std::string_view::npos) line.remove_prefix(comma + 1);
  CurrentFile();
  facts_.emplace_back().hash = HashBytes(line.data(), line.size());
  ++revision_;
}

void QualityCollector::NoteRecord(int record) {
  // The number is offset by recordBase_; with no fact yet, only the revision moves.
  if (!facts_.empty()) facts_.back().record = static_cast<std::int32_t>(recordBase_ + record);
  ++revision_;
}

void QualityCollector::NoteLogDecoded(int frameType, int record) {
  if (facts_.empty()) return;
  facts_.back().frameType = static_cast<std::int16_t>(frameType);
  // A record of 0 or below is stored as 0 (none).
  facts_.back().record = record > 0 ? static_cast<std::int32_t>(recordBase_ + record) : 0;
  ++revision_;
}

void QualityCollector::NoteSkip(SkipReason reason, std::uint64_t count) {
  SkipTally& tally = CurrentFile().skips[static_cast<std::size_t>(reason)];
  const bool readInPart = IsReadInPart(reason) && !facts_.empty();
  if (readInPart) facts_.back().readInPart = true;
  // Only the first occurrence sets firstFact: the last fact when that fact was read in part,
  // otherwise the index of the next fact.
  if (tally.count == 0) tally.firstFact = readInPart ? facts_.size() - 1 : facts_.size();
  tally.count += count;
  ++revision_;
}

}  // namespace vantrel
