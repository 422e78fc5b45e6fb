#include "sources/follow_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "decode/frame_decoder.h"
#include "sources/batch.h"
#include "sources/frame_file.h"
#include "sources/log_reader.h"
#include "sources/read_buffer.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"
#include "sources/text_file.h"

namespace vantrel {

struct FollowReader::LogLines {
  explicit LogLines(Session& session) : decoder(session) {}
  LogLineDecoder decoder;
};

// The file is read in blocks of the text readers' size: the first step reads
// a whole pass that is already there.
struct FollowReader::Input {
  explicit Input(const std::string& path) : file(path), buffer(kTextBlockBytes) {}
  InputFile file;
  ReadBuffer buffer;
};

FollowReader::FollowReader(Session& session, std::string path, SourceFormat format)
    : session_(session), path_(std::move(path)), format_(format), input_(std::make_unique<Input>(path_)) {
  struct stat st {};
  if (::fstat(input_->file.fd(), &st) != 0) throw FileError(errno, true);
  device_ = static_cast<std::uint64_t>(st.st_dev);
  inode_ = static_cast<std::uint64_t>(st.st_ino);
  if (format_ == SourceFormat::Log) logLines_ = std::make_unique<LogLines>(session);
}

FollowReader::~FollowReader() = default;

void FollowReader::Stop() {
  if (end_ == FollowEnd::None) end_ = FollowEnd::Stopped;
}

// What the path and the open file say now: removed, another file, shrunk.
FollowEnd FollowReader::CheckFile(std::uint64_t& size) {
  struct stat named {};
  if (::stat(path_.c_str(), &named) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FollowEnd::Removed;
    error_ = FileError(errno, true).what();
    return FollowEnd::ReadFailed;
  }
  if (static_cast<std::uint64_t>(named.st_dev) != device_ || static_cast<std::uint64_t>(named.st_ino) != inode_)
    return FollowEnd::Replaced;
  size = static_cast<std::uint64_t>(named.st_size);
  return size < offset_ ? FollowEnd::Truncated : FollowEnd::None;
}

// Whether the bytes last read are still in the file where they were read: a
// file truncated and written again between two steps may have grown past
// the bytes read, which its size alone does not show.
FollowEnd FollowReader::CheckBytesRead() {
  const std::size_t pending = pendingBytes();
  const std::size_t length = std::min(kCheckedBytes, lastUnit_.size() + pending);
  if (length == 0) return FollowEnd::None;
  const std::size_t fromPending = std::min(pending, length), fromUnit = length - fromPending;
  check_.resize(length);
  for (std::size_t done = 0; done < length;) {
    const ssize_t n =
        ::pread(input_->file.fd(), check_.data() + done, length - done, static_cast<off_t>(offset_ - length + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = FileError(errno, false).what();
      return FollowEnd::ReadFailed;
    }
    if (n == 0) return FollowEnd::Truncated;  // shrunk since its size was taken
    done += static_cast<std::size_t>(n);
  }
  const std::string_view read(check_);
  const std::string_view unit = std::string_view(lastUnit_).substr(lastUnit_.size() - fromUnit);
  const std::string_view waiting(input_->buffer.data() + dataEnd_ - fromPending, fromPending);
  return read.substr(0, fromUnit) == unit && read.substr(fromUnit) == waiting ? FollowEnd::None : FollowEnd::Rewritten;
}

std::size_t FollowReader::Step() {
  if (end_ != FollowEnd::None) return 0;
  std::uint64_t size = 0;
  end_ = CheckFile(size);
  if (end_ == FollowEnd::None) end_ = CheckBytesRead();
  if (end_ != FollowEnd::None || size == offset_) return 0;

  const int recordsBefore = session_.store.frameCount();
  ReadBuffer& buffer = input_->buffer;
  std::size_t read = 0;
  try {
    for (;;) {
      if (start_ == dataEnd_) start_ = dataEnd_ = 0;
      if (dataEnd_ == buffer.size()) {
        if (start_ > 0) {
          std::memmove(buffer.data(), buffer.data() + start_, dataEnd_ - start_);
          dataEnd_ -= start_;
          start_ = 0;
        } else {
          buffer.Resize(buffer.size() * 2, dataEnd_);  // a line longer than a block
        }
      }
      const ssize_t n =
          ::pread(input_->file.fd(), buffer.data() + dataEnd_, buffer.size() - dataEnd_, static_cast<off_t>(offset_));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw FileError(errno, false);
      if (n == 0) break;
      offset_ += static_cast<std::uint64_t>(n);
      dataEnd_ += static_cast<std::size_t>(n);
      read += static_cast<std::size_t>(n);
      if (!DecodeWholeUnits()) {
        end_ = FollowEnd::StoreFull;
        break;
      }
    }
  } catch (const VantrelError& error) {
    error_ = error.what();
    end_ = FollowEnd::ReadFailed;
  }
  if (session_.store.frameCount() > recordsBefore) lastArrival_ = Clock::now();
  return read;
}

bool FollowReader::DecodeWholeUnits() {
  TelemetryStore& store = session_.store;
  const char* data = input_->buffer.data();
  if (format_ == SourceFormat::Binary) {
    DecodeContext& context = session_.decode;
    const ProgressStep progress = [this] { session_.events().FrameDone(session_.store.frameCount()); };
    const std::size_t first = start_;
    while (dataEnd_ - start_ >= static_cast<std::size_t>(kFrameBytes)) {
      if (store.frameCount() >= kMaxRecords) return false;
      std::memcpy(context.frameBytes.data(), data + start_, kFrameBytes);
      start_ += kFrameBytes;
      ++units_;
      // Frames of a binary recording have no time, as in a full load.
      context.frameTimeText.clear();
      context.frameDay = kNoDay;
      DecodeFrame(session_, progress);
    }
    if (start_ != first) lastUnit_.assign(data + start_ - kFrameBytes, kFrameBytes);
    return store.frameCount() < kMaxRecords;
  }
  // Lines are cut as a full load cuts them: at LF, without a CR before it.
  std::size_t lastLine = start_;
  while (const void* lf = std::memchr(data + start_, '\n', dataEnd_ - start_)) {
    if (store.frameCount() >= kMaxRecords) return false;
    const char* begin = data + start_;
    std::string_view line(begin, static_cast<std::size_t>(static_cast<const char*>(lf) - begin));
    lastLine = start_;
    start_ += line.size() + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (units_++ > 0)
      logLines_->decoder.Decode(line);
    else
      session_.events().PassedOver(SkipReason::HeaderLine, 1);  // the first line is the header
  }
  if (start_ != lastLine) {  // a line was decoded: keep it with its line end
    const std::size_t kept = std::min(start_ - lastLine, kCheckedBytes);
    lastUnit_.assign(data + start_ - kept, kept);
  }
  return store.frameCount() < kMaxRecords;
}

std::unique_ptr<FollowReader> StartFollowing(Session& session, const std::string& path, SourceFormat format) {
  if (const std::string_view refusal = FormatOf(format).notFollowedText; !refusal.empty()) {
    session.events().Refused(Refusal::NotFollowed, refusal);
    return nullptr;
  }
  if (session.loading()) {
    LoadCommand refused(session);  // says why
    return nullptr;
  }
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
  session.view.batchPaths = {path};
  session.batchFormat = format;
  session.batchLogPaths = recording.hasDays ? session.view.batchPaths : std::vector<std::string>();
  session.currentPath = path;
  events.FileQueued(path);
  if (format == SourceFormat::Log) events.LogFileStarting();
  SetReaderPath(session, path);
  events.FileStarted(path);
  events.ReaderStarted();
  events.ReadingFile(path);
  reader->Step();
  events.ReaderStopped();
  events.FileFinished();
  // A log line of a frame always makes a record; whole binary frames of the
  // second satellite alone make none.
  if (session.store.frameCount() == 0 && format == SourceFormat::Binary && reader->framesOrLinesRead() > 0)
    events.NothingDecoded(recording.noTelemetryText);
  events.BatchRead(format, {path});
  events.FollowingStarted(reader->end() == FollowEnd::None);
  return reader;
}

}  // namespace vantrel
