#pragma once
// What the readers and the payload assembly report while they decode. The
// session passes these events to one sink, the presenter that the command
// layer plugs in (view/load_presenter.h); it shows them on the view state and
// lets window events run where the store is consistent. The events of a
// frame or line stand apart from those that start and end a load, so that
// pieces of a file can be decoded without a load around them.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

struct OrbitSetKind;

class LoadEvents {
 public:
  virtual ~LoadEvents() = default;

  // A batch starts: the day filter applies to its files when they are logs.
  virtual void BatchStarted(bool logFiles) = 0;
  // A load command's resets, before its first file.
  virtual void StoreCleared() = 0;                              // records and sets emptied for a new load
  virtual void MessagesCleared() = 0;                           // the fitter messages emptied as well
  virtual void StoreClearedForDay(const std::string& day) = 0;  // the day filter's fresh start

  // The start of a file.
  virtual void FileQueued(const std::string& path) = 0;   // the batch turns to this file
  virtual void LogFileStarting() = 0;                     // a log file is about to be read
  virtual void ReaderStarted() = 0;                       // a reader starts on the file
  virtual void ReadingFile(const std::string& path) = 0;  // the reader has path in hand
  virtual void MessagesExpected(std::size_t chars) = 0;   // at most this much more message text

  // One frame or line, in the order they happen.
  virtual void LineReached(std::size_t number) = 0;  // a reader going backwards is at this line
  virtual void DayRead(std::string_view day) = 0;    // the day of a log line
  virtual void FrameTimeRead(const std::string& time) = 0;
  // Set number of the kind is complete; raw when its frames were decoded without calibration.
  virtual void SetCompleted(const OrbitSetKind& kind, int number, bool raw) = 0;
  virtual void MessageAdded(std::string_view prefix, std::string_view text) = 0;
  // The frame's record (unless the store refused it) and any set it completes
  // are whole: window events may run.
  virtual void FrameDone(int frameCount) = 0;
  // A line without a frame to decode: window events may run.
  virtual void LinePassedOver() = 0;

  // The end of a file.
  virtual void FramesCounted(int frameCount) = 0;  // the count once, by a reader without FrameDone
  // The file ends in a piece shorter than a frame: that many bytes were left out.
  virtual void BytesLeftOut(const std::string& path, std::size_t bytes) = 0;
  virtual void FirstLineRead() = 0;  // a reader going backwards has come to the first line
  virtual void ReaderStopped() = 0;  // the reader has ended, whether it read through or not
  virtual void FileFinished() = 0;   // the file has been read through
  // After FileFinished of a binary file: unknown of its blocks blocks have a
  // header of no satellite, so many that it may be no recording at all.
  virtual void UnknownHeaders(const std::string& path, std::size_t unknown, std::size_t blocks) = 0;
};

}  // namespace vantrel
