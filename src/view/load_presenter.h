#pragma once
// The presenter of a session's load events: the one listener that writes the
// controls the events change, asks the host for the messages they call for,
// and lets window events run where the store is consistent.
#include <string>
#include <string_view>

#include "state/load_events.h"
#include "state/session.h"

namespace vantrel {

// The note on a file whose last bytes are no whole frame.
std::string BytesLeftOutNote(std::string_view path, std::size_t bytes);
// "NAME does not look like a Vantrel recording: U of B blocks have no known header"
std::string NotARecordingText(std::string_view path, std::size_t unknown, std::size_t blocks);
class LoadPresenter final : public LoadEvents {
 public:
  // Without keepMessages the fitter messages stay empty (a streamed load hands
  // them on instead of letting them grow with the recording).
  explicit LoadPresenter(Session& session, bool keepMessages = true) : session_(session), keepMessages_(keepMessages) {}

  // The load commands greyed, the notes of the last load gone, following off.
  void LoadCommandStarted() override;
  void LoadCommandEnded() override;
  // In a message, or for the day filter's reasons in the status line.
  void Refused(Refusal reason, std::string_view text) override;
  // The raw values check mark; leaving raw values empties the lamp.
  void RawModeSet(bool raw, bool wasRaw) override;

  // Channel labels from the catalogue, value boxes emptied.
  void BatchStarted(bool logFiles) override;
  void StoreCleared() override;
  void MessagesCleared() override;
  // chosenDay, fitter messages emptied, both set selectors back to 1 with
  // their position labels.
  void StoreClearedForDay(const std::string& day) override;
  // Status line naming the file, then pending events. The status line ends
  // with the notes of the load so far.
  void FileQueued(const std::string& path) override;
  // The valid-only filter goes off.
  void LogFileStarting() override;
  // The busy pointer, on the view state and the host.
  void ReaderStarted() override;
  void ReaderStopped() override;
  // The status line names the file, and says when its raw values are read.
  void ReadingFile(const std::string& path) override;
  // Room for that much more fitter message text.
  void MessagesExpected(std::size_t chars) override;
  // The frame counter shows the line number.
  void LineReached(std::size_t number) override;
  // The day joins dayList's list.
  void DayRead(std::string_view day) override;
  // The time label shows the time.
  void FrameTimeRead(const std::string& time) override;
  // The kind's selector reaches up to the set, and its position label
  // follows, except after a raw completion of a kind that leaves it alone.
  void SetCompleted(const OrbitSetKind& kind, int number, bool raw) override;
  // prefix + text + two line ends appended to the fitter messages.
  void MessageAdded(std::string_view prefix, std::string_view text) override;
  // FramesCounted, then pending events.
  void FrameDone(int frameCount) override;
  // Pending events.
  void LinePassedOver() override;
  // Frame counter text, frameSelector's maximum to frameCount.
  void FramesCounted(int frameCount) override;
  // A note of the load (once per file), shown after the status text.
  void BytesLeftOut(const std::string& path, std::size_t bytes) override;
  // The frame selector is enabled.
  void FirstLineRead() override;
  // The end of every load: channel 5 chosen, current frame shown.
  void FileFinished() override;
  // The text in a message.
  void NothingDecoded(std::string_view text) override;
  // NotARecordingText in a message, over the loaded file.
  void UnknownHeaders(const std::string& path, std::size_t unknown, std::size_t blocks) override;
  // "Open Error" naming the file, with the error's number and description.
  void OpenFailed(const std::string& path, const VantrelError& error) override;
  void WriteFailed(const std::string& path, const std::string& error) override;
  // The note of refused records in a message; that of refused sets in the status line.
  void RecordsRefused(const std::string& path) override;
  void SetsRefused(const std::string& path) override;
  // The batch goes to the top of the recent files.
  void BatchRead(std::optional<SourceFormat> format, const std::vector<std::string>& paths) override;
  void FollowingStarted(bool following) override;

 private:
  void ShowBusy(bool busy);
  // The status line: text, then the load's notes.
  void ShowStatus(std::string_view text);
  void ShowStatusWithNotes();

  Session& session_;
  bool keepMessages_;
  std::string statusText_;  // the status line without the load's notes
  bool labelsSet_ = false;  // the channel labels are the catalogue's
  int lastDay_ = -1;        // index in dayList's list of the day read last
};

}  // namespace vantrel
