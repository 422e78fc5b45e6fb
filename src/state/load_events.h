#pragma once
// What the readers, the payload assembly and the load commands report while
// they work, to any number of listeners: the presenter that the command layer
// plugs in (view/load_presenter.h), which alone shows them on the view state
// and asks the host for messages; the quality collector; a streamed load's
// consumers; whatever else wants what a load decodes. Every event has an
// empty default, so that a listener takes only those it needs. The events of
// a frame or line stand apart from those that start and end a load, so that
// pieces of a file can be decoded without a load around them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/decode_context.h"
#include "state/errors.h"
#include "state/frame_class.h"
#include "state/source_format.h"

namespace vantrel {

struct OrbitSetKind;

// Why a command loads nothing. The reasons before Status are said in a
// message, the others in the status line; the text is the reader's.
enum class Refusal {
  LoadRunning,      // another load runs
  TooManyFiles,     // the chosen names are longer than the file dialog's buffer
  AddsToRawValues,  // files that add to the store while raw values are shown
  NotFollowed,      // a format that cannot be followed
  NoRawValues,      // nothing loaded, or a format without frames
  Status,           // from here on said in the status line
  NoLogFiles = Status,
  NoDayLines,
};

class LoadEvents {
 public:
  virtual ~LoadEvents() = default;

  // A load command starts (the notes of the last one go, the load commands
  // are greyed, following ends) and ends.
  virtual void LoadCommandStarted() {}
  virtual void LoadCommandEnded() {}
  // A command loads nothing, for the reason given; text says it.
  virtual void Refused(Refusal /*reason*/, std::string_view /*text*/) {}
  // Raw second-satellite values are shown (raw) or no longer (wasRaw && !raw).
  virtual void RawModeSet(bool /*raw*/, bool /*wasRaw*/) {}

  // A batch starts: the day filter applies to its files when they are logs.
  virtual void BatchStarted(bool /*logFiles*/) {}
  // A load command's resets, before its first file.
  virtual void StoreCleared() {}                                  // records and sets emptied for a new load
  virtual void MessagesCleared() {}                               // the fitter messages emptied as well
  virtual void StoreClearedForDay(const std::string& /*day*/) {}  // the day filter's fresh start

  // The start of a file.
  virtual void FileQueued(const std::string& /*path*/) {}   // the batch turns to this file
  virtual void LogFileStarting() {}                         // a log file is about to be read
  virtual void FileStarted(const std::string& /*path*/) {}  // a reader starts on path (before it opens it)
  virtual void ReaderStarted() {}                           // a reader starts on the file
  virtual void ReadingFile(const std::string& /*path*/) {}  // the reader has path in hand
  virtual void MessagesExpected(std::size_t /*chars*/) {}   // at most this much more message text

  // One frame or line, in the order they happen.
  virtual void LineReached(std::size_t /*number*/) {}  // a reader going backwards is at this line
  // A 256-byte frame read, of the class and type its header says.
  virtual void FrameRead(const std::array<std::uint8_t, kFrameBytes>& /*bytes*/, FrameClass, int /*frameType*/) {}
  // The frame read last became this record (the store's number).
  virtual void RecordAdded(int /*record*/) {}
  // A frame line of a decoder log, and what it became: its type and record (0 for none).
  virtual void LogLineRead(std::string_view /*line*/) {}
  virtual void LogLineDecoded(int /*frameType*/, int /*record*/) {}
  // Lines, frames or bytes passed over, or a defect of the line read last.
  virtual void PassedOver(SkipReason /*reason*/, std::uint64_t /*count*/) {}
  virtual void DayRead(std::string_view /*day*/) {}  // the day of a log line
  virtual void FrameTimeRead(const std::string& /*time*/) {}
  // Set number of the kind is complete; raw when its frames were decoded without calibration.
  virtual void SetCompleted(const OrbitSetKind& /*kind*/, int /*number*/, bool /*raw*/) {}
  virtual void MessageAdded(std::string_view /*prefix*/, std::string_view /*text*/) {}
  // The frame's record (unless the store refused it) and any set it completes
  // are whole: window events may run.
  virtual void FrameDone(int /*frameCount*/) {}
  // A line without a frame to decode: window events may run.
  virtual void LinePassedOver() {}

  // The end of a file.
  virtual void FramesCounted(int /*frameCount*/) {}  // the count once, by a reader without FrameDone
  // The file ends in a piece shorter than a frame: that many bytes were left out.
  virtual void BytesLeftOut(const std::string& /*path*/, std::size_t /*bytes*/) {}
  virtual void FirstLineRead() {}  // a reader going backwards has come to the first line
  virtual void ReaderStopped() {}  // the reader has ended, whether it read through or not
  virtual void FileFinished() {}   // the file has been read through
  // After FileFinished: the store holds no record; text says so.
  virtual void NothingDecoded(std::string_view /*text*/) {}
  // After FileFinished of a binary file: unknown of its blocks blocks have a
  // header of no satellite, so many that it may be no recording at all.
  virtual void UnknownHeaders(const std::string& /*path*/, std::size_t /*unknown*/, std::size_t /*blocks*/) {}
  // The file could not be opened or read to its end; what was decoded stays.
  virtual void OpenFailed(const std::string& /*path*/, const VantrelError& /*error*/) {}
  // A file the reader needs could not be written.
  virtual void WriteFailed(const std::string& /*path*/, const std::string& /*error*/) {}
  // The full store refused records from path on (once per load command), and
  // at the command's end sets from path on.
  virtual void RecordsRefused(const std::string& /*path*/) {}
  virtual void SetsRefused(const std::string& /*path*/) {}

  // After the batch: one of its files could be read (it joins the recent files).
  virtual void BatchRead(std::optional<SourceFormat> /*format*/, const std::vector<std::string>& /*paths*/) {}
  // A recording is followed from now on (following), or its following ended at once.
  virtual void FollowingStarted(bool /*following*/) {}
};

// The listeners of a session, each event passed to each in the order they
// were added.
class LoadListeners final : public LoadEvents {
 public:
  void Set(std::vector<LoadEvents*> listeners) { listeners_ = std::move(listeners); }
  bool empty() const { return listeners_.empty(); }

  void LoadCommandStarted() override { Each(&LoadEvents::LoadCommandStarted); }
  void LoadCommandEnded() override { Each(&LoadEvents::LoadCommandEnded); }
  void Refused(Refusal reason, std::string_view text) override { Each(&LoadEvents::Refused, reason, text); }
  void RawModeSet(bool raw, bool wasRaw) override { Each(&LoadEvents::RawModeSet, raw, wasRaw); }
  void BatchStarted(bool logFiles) override { Each(&LoadEvents::BatchStarted, logFiles); }
  void StoreCleared() override { Each(&LoadEvents::StoreCleared); }
  void MessagesCleared() override { Each(&LoadEvents::MessagesCleared); }
  void StoreClearedForDay(const std::string& day) override { Each(&LoadEvents::StoreClearedForDay, day); }
  void FileQueued(const std::string& path) override { Each(&LoadEvents::FileQueued, path); }
  void LogFileStarting() override { Each(&LoadEvents::LogFileStarting); }
  void FileStarted(const std::string& path) override { Each(&LoadEvents::FileStarted, path); }
  void ReaderStarted() override { Each(&LoadEvents::ReaderStarted); }
  void ReadingFile(const std::string& path) override { Each(&LoadEvents::ReadingFile, path); }
  void MessagesExpected(std::size_t chars) override { Each(&LoadEvents::MessagesExpected, chars); }
  void LineReached(std::size_t number) override { Each(&LoadEvents::LineReached, number); }
  void FrameRead(const std::array<std::uint8_t, kFrameBytes>& bytes, FrameClass frameClass, int type) override {
    Each(&LoadEvents::FrameRead, bytes, frameClass, type);
  }
  void RecordAdded(int record) override { Each(&LoadEvents::RecordAdded, record); }
  void LogLineRead(std::string_view line) override { Each(&LoadEvents::LogLineRead, line); }
  void LogLineDecoded(int type, int record) override { Each(&LoadEvents::LogLineDecoded, type, record); }
  void PassedOver(SkipReason reason, std::uint64_t count) override { Each(&LoadEvents::PassedOver, reason, count); }
  void DayRead(std::string_view day) override { Each(&LoadEvents::DayRead, day); }
  void FrameTimeRead(const std::string& time) override { Each(&LoadEvents::FrameTimeRead, time); }
  void SetCompleted(const OrbitSetKind& kind, int number, bool raw) override {
    Each(&LoadEvents::SetCompleted, kind, number, raw);
  }
  void MessageAdded(std::string_view prefix, std::string_view text) override {
    Each(&LoadEvents::MessageAdded, prefix, text);
  }
  void FrameDone(int frameCount) override { Each(&LoadEvents::FrameDone, frameCount); }
  void LinePassedOver() override { Each(&LoadEvents::LinePassedOver); }
  void FramesCounted(int frameCount) override { Each(&LoadEvents::FramesCounted, frameCount); }
  void BytesLeftOut(const std::string& path, std::size_t bytes) override {
    Each(&LoadEvents::BytesLeftOut, path, bytes);
  }
  void FirstLineRead() override { Each(&LoadEvents::FirstLineRead); }
  void ReaderStopped() override { Each(&LoadEvents::ReaderStopped); }
  void FileFinished() override { Each(&LoadEvents::FileFinished); }
  void NothingDecoded(std::string_view text) override { Each(&LoadEvents::NothingDecoded, text); }
  void UnknownHeaders(const std::string& path, std::size_t unknown, std::size_t blocks) override {
    Each(&LoadEvents::UnknownHeaders, path, unknown, blocks);
  }
  void OpenFailed(const std::string& path, const VantrelError& error) override {
    Each(&LoadEvents::OpenFailed, path, error);
  }
  void WriteFailed(const std::string& path, const std::string& error) override {
    Each(&LoadEvents::WriteFailed, path, error);
  }
  void RecordsRefused(const std::string& path) override { Each(&LoadEvents::RecordsRefused, path); }
  void SetsRefused(const std::string& path) override { Each(&LoadEvents::SetsRefused, path); }
  void BatchRead(std::optional<SourceFormat> format, const std::vector<std::string>& paths) override {
    Each(&LoadEvents::BatchRead, format, paths);
  }
  void FollowingStarted(bool following) override { Each(&LoadEvents::FollowingStarted, following); }

 private:
  template <class... P, class... A>
  void Each(void (LoadEvents::*event)(P...), const A&... args) {
    for (LoadEvents* listener : listeners_) (listener->*event)(args...);
  }

  std::vector<LoadEvents*> listeners_;
};

// A fitter message as the fitter messages show it: prefix, text, two line ends.
inline std::string FitterMessageText(std::string_view prefix, std::string_view text) {
  std::string message;
  message.reserve(prefix.size() + text.size() + 4);
  message.append(prefix).append(text).append("\r\n\r\n");
  return message;
}

}  // namespace vantrel
