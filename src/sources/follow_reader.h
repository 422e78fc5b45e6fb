#pragma once
// Following a recording while the receiving software writes it: the reading
// of a whole load of the format (its IncrementalSource), resumed at each step
// where the last one stopped. Each step reads what was appended since the
// last one and decodes every whole frame (256 bytes) or whole line, so that
// the store always equals a full load of the bytes up to the last whole frame
// or line; a partial frame or line at the end waits for the rest. Between
// steps the file may only grow: each step first checks that the bytes last
// read are still there. The file is only ever read.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sources/incremental_source.h"
#include "sources/recording_formats.h"
#include "state/session.h"
#include "state/source_format.h"

namespace vantrel {

// Why following a file ended; None while it goes on. Rewritten: the file was
// truncated and written again up to or past the bytes read (a log rotation
// that copies the file, then truncates it), seen as the bytes last read no
// longer being where they were read.
enum class FollowEnd { None, Stopped, Truncated, Rewritten, Replaced, Removed, StoreFull, ReadFailed };

class FollowReader {
 public:
  using Clock = std::chrono::system_clock;
  // The most bytes before the end of what was read that each step compares
  // with the file: a log line is a few hundred bytes, a frame 256.
  static constexpr std::size_t kCheckedBytes = RecordingInput::kLastUnitBytes;

  // Opens path (raising the numbered open errors of the readers) and notes
  // the file's identity; reads nothing yet. format is one that can be
  // followed (its openSource).
  FollowReader(Session& session, std::string path, SourceFormat format);
  ~FollowReader();
  FollowReader(const FollowReader&) = delete;
  FollowReader& operator=(const FollowReader&) = delete;

  // Reads what the file holds beyond the bytes read so far and decodes each
  // whole frame or line. A file that shrank, one whose last whole frame or
  // line read and the bytes after it (at most kCheckedBytes) are no longer
  // the same, another file under the path (device or inode changed), a
  // removed file, a full store or a failed read end the following (end()
  // says which); an ended reader reads nothing. Returns the number of bytes
  // read.
  std::size_t Step();
  // Ends the following at the user's wish.
  void Stop();

  const std::string& path() const { return path_; }
  SourceFormat format() const { return format_; }
  FollowEnd end() const { return end_; }
  // The text of a failed read (FollowEnd::ReadFailed).
  const std::string& error() const { return error_; }
  // Bytes read from the file, of which pendingBytes() wait for the rest of
  // their frame or line.
  std::uint64_t bytesRead() const;
  std::size_t pendingBytes() const;
  // Whole frames or lines decoded (the log's header line counts).
  std::uint64_t framesOrLinesRead() const;
  // Whether whole frames were read of which none became a record.
  bool framesWithoutRecord() const;
  // When the newest record arrived; empty before the first.
  std::optional<Clock::time_point> lastArrival() const { return lastArrival_; }

 private:
  // Whether the path still names the file read, with the bytes it holds.
  FollowEnd CheckFile(std::uint64_t& size);
  // Whether the file still holds the bytes last read where they were read.
  FollowEnd CheckBytesRead();

  Session& session_;
  std::string path_;
  SourceFormat format_;
  std::unique_ptr<IncrementalSource> source_;  // the open file and what was read of it
  std::uint64_t device_ = 0, inode_ = 0;
  std::string check_;  // room to read the last whole frame or line again
  FollowEnd end_ = FollowEnd::None;
  std::string error_;
  std::optional<Clock::time_point> lastArrival_;
};

// "Follow recording": opens path and, as one load command, runs what a load
// of it runs once: the batch's resets (the store emptied, the day list
// greyed), the reader's start events (a log's untick of "Show only valid
// data"), a first step over what the file holds, and the end of a load
// (channel 5 chosen, the frame shown). "no Vantrel-1 telemetry found" is
// shown only when the file held whole frames or lines but no record: a file
// without any is a pass that has not started. The file joins the recent
// files and becomes the batch that Reload reads. Returns the reader; nothing
// when the command was refused (a SatNOGS file, another load running) or the
// file could not be opened, with a message, and then nothing changed.
std::unique_ptr<FollowReader> StartFollowing(Session& session, const std::string& path, SourceFormat format);

}  // namespace vantrel
