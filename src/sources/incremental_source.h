#pragma once
// The one reading of a recording format that can be read on as it grows:
// its file read from the bytes read so far, every whole frame or line
// decoded as it comes. A whole load reads on to the file's end once and then
// finishes (the file's last line without a line end, or its bytes shorter
// than a frame); following a recording is the same reading, resumed at each
// wake where the last one stopped, and stopping at a full store.
#include <cstdint>
#include <memory>
#include <string>

#include "sources/recording_input.h"
#include "state/session.h"

namespace vantrel {

class IncrementalSource {
 public:
  // following: stop at a full store, and keep the last whole frame or line
  // read for the checks of a followed file.
  IncrementalSource(Session& session, const std::string& path, std::size_t blockBytes, bool following)
      : session_(session), path_(path), input_(path, blockBytes, following), following_(following) {}
  virtual ~IncrementalSource() = default;
  IncrementalSource(const IncrementalSource&) = delete;
  IncrementalSource& operator=(const IncrementalSource&) = delete;

  // Decodes every whole frame or line beyond those read, up to the file's
  // end (knownSize: its size, as far as known). Returns the bytes read;
  // raises the read error.
  virtual std::size_t ReadOn(std::uint64_t knownSize) = 0;
  // The end of a whole load: what waits after the last whole frame or line.
  virtual void Finish() = 0;
  // A whole load: on to the size the file had when it was opened, then its end.
  void ReadWhole() {
    ReadOn(input_.size());
    Finish();
  }
  // Whether whole frames were read of which none became a record.
  virtual bool FramesWithoutRecord() const = 0;

  // Following stopped at a full store.
  bool storeFull() const { return !More(); }
  // Whole frames or lines read (a log's header line counts).
  std::uint64_t units() const { return units_; }
  const RecordingInput& input() const { return input_; }

 protected:
  // Whether to read on: always in a whole load (a full store refuses the
  // records, the payloads still count), while the store has room when following.
  bool More() const { return !following_ || session_.store.frameCount() < kMaxRecords; }

  Session& session_;
  std::string path_;
  RecordingInput input_;
  bool following_;
  std::uint64_t units_ = 0;
};

}  // namespace vantrel
