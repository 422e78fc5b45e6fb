#pragma once
// What a load met, frame by frame, kept compactly for the pass quality
// report (view/pass_quality.h): a hash and the class of every frame or frame
// line read and the record it became, and per file the lines, frames and
// bytes that the readers passed over or read only in part, counted by reason.
// The readers and the frame decoder note here as they go; the collector is
// emptied wherever the store's records are, so it always describes the store.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/large_block_allocator.h"

namespace vantrel {

// Whose frame it is, by the two satellite bits of its header.
enum class FrameClass : std::uint8_t { FirstSatellite, SecondSatellite, OtherHeader };

// Why a reader passed over a line, a frame or bytes, or read a line in part.
enum class SkipReason : std::uint8_t {
  // Passed over: nothing of them is in the store.
  HeaderLine,            // a decoder log's first line
  StatusLine,            // a log line whose satellite field says STATUS
  EmptyLine,             // a line of blanks only
  OtherLine,             // a log line of another satellite, or of no frame
  ShortLine,             // a SatNOGS line too short for a frame
  SecondSatelliteFrame,  // a frame of the second satellite (decoded only as raw values)
  OtherHeaderFrame,      // a frame with neither satellite's header
  TrailingBytes,         // the end of a binary file shorter than a frame, counted in bytes
  StoreFull,             // a frame whose record the full store refused
  // Read in part: the record is stored, some of its values or its payload are not.
  LineWithoutPayload,  // a log line that ends before its payload field
  BadNumber,           // a log value field that is neither a number nor one of the log's words
  BadHex,              // characters other than hexadecimal digits in a frame's or payload's text
};
inline constexpr int kSkipReasonCount = static_cast<int>(SkipReason::BadHex) + 1;  // BadHex is the last
constexpr bool IsReadInPart(SkipReason reason) { return reason >= SkipReason::LineWithoutPayload; }

// One frame, or one frame line of a log, as read.
struct FrameFact {
  std::uint64_t hash = 0;      // of its 256 bytes, or of its log line from the second field on
  std::int32_t record = 0;     // the record it became; 0 for none
  std::int16_t frameType = 0;  // first satellite: the type the payload assembly took
  FrameClass frameClass = FrameClass::FirstSatellite;
  bool readInPart = false;  // some of its values or its payload were not readable
};

struct SkipTally {
  std::uint64_t count = 0;  // lines or frames; bytes for TrailingBytes
  // Where the first one was met: the fact it concerns (read in part), or the
  // fact read after it (passed over).
  std::size_t firstFact = 0;
};

// A file of the load: its facts are those from firstFact up to the next
// file's firstFact.
struct FileFacts {
  std::string path;
  std::size_t firstFact = 0;
  std::array<SkipTally, kSkipReasonCount> skips{};
};

class QualityCollector {
 public:
  QualityCollector();
  // Nothing read: the store was emptied.
  void Clear();
  // A reader starts on path.
  void BeginFile(std::string path);
  // A 256-byte frame read, of the class and type its header says. A frame
  // of another satellite or header is counted as passed over.
  void NoteFrame(std::span<const std::uint8_t> bytes, FrameClass frameClass, int frameType);
  // A frame line of a decoder log: its hash from the second field on.
  void NoteLogLine(std::string_view line);
  // The store's records are numbered on from base: a streamed load empties
  // the store as it goes while its notes stay. Clear sets it back to 0.
  void SetRecordBase(std::int64_t base) { recordBase_ = base; }
  // The frame noted last became record (the store's number).
  void NoteRecord(int record);
  // The log line noted last took frameType and became record (0 for none).
  void NoteLogDecoded(int frameType, int record);
  // A line, frame or bytes passed over, or a defect of the line noted last.
  void NoteSkip(SkipReason reason, std::uint64_t count = 1);

  std::span<const FrameFact> facts() const { return facts_; }
  const std::vector<FileFacts>& files() const { return files_; }
  // The facts of file i.
  std::span<const FrameFact> FactsOf(std::size_t i) const;
  // Moves with every note and clear, so that a report can tell it is stale.
  std::uint64_t revision() const { return revision_; }

 private:
  FileFacts& CurrentFile();

  // In one block with huge pages, as the store's records: a page fault for
  // every 256 facts would cost a normal load more than noting them does.
  std::vector<FrameFact, LargeBlockAllocator<FrameFact>> facts_;
  std::vector<FileFacts> files_;
  std::uint64_t revision_ = 0;
  std::int64_t recordBase_ = 0;
};

// A 64-bit hash of bytes, for telling repeated frames apart from new ones.
std::uint64_t HashBytes(const void* data, std::size_t size);

}  // namespace vantrel
