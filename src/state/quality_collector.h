#pragma once
// What a load met, frame by frame, kept compactly for the pass quality
// report (view/pass_quality.h): a hash and the class of every frame or frame
// line read and the record it became, and per file the lines, frames and
// bytes that the readers passed over or read only in part, counted by reason.
// It listens to the load events of the readers and the frame decoder; it is
// emptied with the store's records, so it always describes the store.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/frame_class.h"
#include "state/large_block_allocator.h"
#include "state/load_events.h"

namespace vantrel {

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

// A listener of the session's load events: it notes what the readers meet
// and empties itself with the store.
class QualityCollector final : public LoadEvents {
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

  void StoreCleared() override { Clear(); }
  void StoreClearedForDay(const std::string&) override { Clear(); }
  void FileStarted(const std::string& path) override { BeginFile(path); }
  void FrameRead(const std::array<std::uint8_t, kFrameBytes>& bytes, FrameClass frameClass, int type) override {
    NoteFrame(bytes, frameClass, type);
  }
  void RecordAdded(int record) override { NoteRecord(record); }
  void LogLineRead(std::string_view line) override { NoteLogLine(line); }
  void LogLineDecoded(int frameType, int record) override { NoteLogDecoded(frameType, record); }
  void PassedOver(SkipReason reason, std::uint64_t count) override { NoteSkip(reason, count); }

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
