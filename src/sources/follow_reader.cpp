/*
 * Follows one growing recording file by wrapping the format's incremental source, opened in
 * following mode, and noting the open file's device and inode. Each Step runs three checks in
 * order: CheckFile makes sure the path still names that file and has not shrunk, CheckBytesRead
 * rereads the tail of what was read and compares it, and only then does the source read on to the
 * current size. end_ keeps the first reason the following ended, and after that Step reads
 * nothing. StartFollowing refuses before opening anything, then opens the file, and only after
 * that runs the batch resets and a first step under one LoadCommand.
 */
#include "sources/follow_reader.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "sources/batch.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"

namespace vantrel {

FollowReader::FollowReader(Session& session, std::string path, SourceFormat format)
    : session_(session),
      path_(std::move(path)),
      format_(format),
      source_(FormatOf(format).openSource(session, path_, /*following=*/true)) {
  // The identity comes from the open descriptor, not the path, so a later stat of the path can
  // tell when another file has taken its name.
  struct stat st {};
  if (::fstat(source_->input().fd(), &st) != 0) throw FileError(errno, true);
  device_ = static_cast<std::uint64_t>(st.st_dev);
  inode_ = static_cast<std::uint64_t>(st.st_ino);
}

FollowReader::~FollowReader() = default;

std::uint64_t FollowReader::bytesRead() const { return source_->input().bytesRead(); }
std::size_t FollowReader::pendingBytes() const { return source_->input().pending().size(); }
std::uint64_t FollowReader::framesOrLinesRead() const { return source_->units(); }
bool FollowReader::framesWithoutRecord() const { return source_->FramesWithoutRecord(); }

void FollowReader::Stop() {
  // An earlier end reason such as Truncated or StoreFull is kept; Stop only marks a reader that
  // was still going.
  if (end_ == FollowEnd::None) end_ = FollowEnd::Stopped;
}

// What the path and the open file say now: removed, another file, shrunk.
FollowEnd FollowReader::CheckFile(std::uint64_t& size) {
  struct stat named {};
  if (::stat(path_.c_str(), &named) != 0) {
    // Only a missing path counts as removal; any other stat failure ends the following as
    // ReadFailed, with the error's text.
    if (errno == ENOENT || errno == ENOTDIR) return FollowEnd::Removed;
    error_ = FileError(errno, true).what();
    return FollowEnd::ReadFailed;
  }
  if (static_cast<std::uint64_t>(named.st_dev) != device_ || static_cast<std::uint64_t>(named.st_ino) != inode_)
    return FollowEnd::Replaced;
  size = static_cast<std::uint64_t>(named.st_size);
  // For example, with 1000 bytes read and the file now 900 bytes, the result is Truncated.
  return size < bytesRead() ? FollowEnd::Truncated : FollowEnd::None;
}

// Whether the bytes last read are still in the file where they were read: a
// file truncated and written again between two steps may have grown past
// the bytes read, which its size alone does not show.
FollowEnd FollowReader::CheckBytesRead() {
  const std::string_view lastUnit = source_->input().lastUnit(), waiting = source_->input().pending();
  const std::uint64_t offset = bytesRead();
  const std::size_t pending = waiting.size();
  // The compared span ends at bytesRead. It takes the pending bytes first, then the tail of
  // lastUnit. With a 256-byte last frame, 40 pending bytes and kCheckedBytes of at least 296, it
  // compares 296 bytes read from offset bytesRead - 296.
  const std::size_t length = std::min(kCheckedBytes, lastUnit.size() + pending);
  if (length == 0) return FollowEnd::None;
  const std::size_t fromPending = std::min(pending, length), fromUnit = length - fromPending;
  check_.resize(length);
  for (std::size_t done = 0; done < length;) {
    const ssize_t n =
        ::pread(source_->input().fd(), check_.data() + done, length - done, static_cast<off_t>(offset - length + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = FileError(errno, false).what();
      return FollowEnd::ReadFailed;
    }
    if (n == 0) return FollowEnd::Truncated;  // shrunk since its size was taken
    done += static_cast<std::size_t>(n);
  }
  const std::string_view read(check_);
  const std::string_view unit = lastUnit.substr(lastUnit.size() - fromUnit);
  return read.substr(0, fromUnit) == unit && read.substr(fromUnit) == waiting.substr(pending - fromPending)
             ? FollowEnd::None
             : FollowEnd::Rewritten;
}

std::size_t FollowReader::Step() {
  if (end_ != FollowEnd::None) return 0;
  std::uint64_t size = 0;
  end_ = CheckFile(size);
  if (end_ == FollowEnd::None) end_ = CheckBytesRead();
  // A file with no new bytes is not read; the checks above still ran.
  if (end_ != FollowEnd::None || size == bytesRead()) return 0;

  const int recordsBefore = session_.store.frameCount();
  std::size_t read = 0;
  try {
    read = source_->ReadOn(size);
    if (source_->storeFull()) end_ = FollowEnd::StoreFull;
  } catch (const VantrelError& error) {
    error_ = error.what();
    end_ = FollowEnd::ReadFailed;
  }
  // Only a rise in the record count sets the arrival time, so frames that decode to no record
  // leave it unchanged.
  if (session_.store.frameCount() > recordsBefore) lastArrival_ = Clock::now();
  return read;
}

std::unique_ptr<FollowReader> StartFollowing(Session& session, const std::string& path, SourceFormat format) {
  if (!FormatOf(format).openSource) {
    session.events().Refused(Refusal::NotFollowed, FormatOf(format).notFollowedText);
    return nullptr;
  }
  if (session.loading()) {
    LoadCommand refused(session);  // says why
    return nullptr;
  }
  // The file is opened before the LoadCommand and the resets, so a failed open leaves the store
  // and the batch as they were.
  std::unique_ptr<FollowReader> reader;
  try {
    reader = std::make_unique<FollowReader>(session, path, format);
  } catch (const VantrelError& error) {
    session.events().OpenFailed(path, error);  // nothing changed
    return nullptr;
  }
  LoadCommand command(session);
  const RecordingFormat& recording = FormatOf(format);
  LoadEvents& events = session.events();
  events.BatchStarted(recording.hasDays);
  ResetForBatch(session);
  session.batchPaths = {path};
  session.batchFormat = format;
  // Only formats with days give the day filter log paths; for others the list is emptied.
  session.batchLogPaths = recording.hasDays ? session.batchPaths : std::vector<std::string>();
  session.currentPath = path;
  events.FileQueued(path);
  if (recording.hasDays) events.LogFileStarting();
  SetReaderPath(session, path);
  events.FileStarted(path);
  events.ReaderStarted();
  events.ReadingFile(path);
  reader->Step();
  events.ReaderStopped();
  events.FileFinished();
  // A file without whole frames is a pass that has not started.
  if (reader->framesWithoutRecord()) events.NothingDecoded(recording.noTelemetryText);
  events.BatchRead(format, {path});
  events.FollowingStarted(reader->end() == FollowEnd::None);
  return reader;
}

}  // namespace vantrel
