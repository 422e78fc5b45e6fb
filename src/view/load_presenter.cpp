/*
 * Implements LoadEvents by turning each load event into writes to session_.view and calls on
 * session_.host. The status line is rebuilt from statusText_ followed by the loadNotes gathered
 * since LoadCommandStarted, so a later status text never drops a note. lastDay_ caches the day
 * list position of the last day read, and labelsSet_ lets the channel labels be written once per
 * presenter. Events that arrive per line, per frame or per queued file call host.PumpEvents so
 * window events run between them.
 */
#include "view/load_presenter.h"

#include <algorithm>

#include "state/channel_catalogue.h"
#include "state/orbit_sets.h"
#include "view/chart_time.h"
#include "state/output_file.h"
#include "view/frame_view.h"
#include "view/orbit_charts.h"

namespace vantrel {

void LoadPresenter::LoadCommandStarted() {
  ViewState& view = session_.view;
  // Following goes off and the load commands stay greyed until LoadCommandEnded; the previous
  // load's notes are dropped, so the status line starts without them.
  view.following = false;
  view.loadCommandsEnabled = false;
  view.loadNotes.clear();
}

void LoadPresenter::LoadCommandEnded() { session_.view.loadCommandsEnabled = true; }

void LoadPresenter::Refused(Refusal reason, std::string_view text) {
  // Every reason ordered at or after Refusal::Status goes to the status line and the others go to
  // a message box, which relies on the enumerators' order.
  if (reason >= Refusal::Status) {
    session_.view.statusLine = std::string(text);
    return;
  }
  const std::string title = reason == Refusal::TooManyFiles  ? std::string(kProgramTitle)
                            : reason == Refusal::NotFollowed ? "Follow recording"
                                                             : "Confirm";
  session_.host.ShowMessage(std::string(text), title,
                            reason == Refusal::TooManyFiles ? MessageIcon::None : MessageIcon::Information);
}

void LoadPresenter::RawModeSet(bool raw, bool wasRaw) {
  ViewState& view = session_.view;
  // Only leaving raw mode empties the lamp and its text; entering raw mode leaves them for
  // ShowFrame to set.
  if (wasRaw && !raw) {
    view.validityLamp = kLampSilver;
    view.validityText = std::string();
  }
  view.showRawChecked = raw;
}

void LoadPresenter::BatchStarted(bool logFiles) {
  ComboBox& dayList = session_.view.dayList;
  // The day list is emptied on every batch and enabled only for log files; lastDay_ at -1 makes
  // the next DayRead skip its cache check.
  dayList.Reset();
  dayList.SetEnabled(logFiles);
  lastDay_ = -1;
}

void LoadPresenter::StoreCleared() {
  // Nothing else writes the labels: once they are the catalogue's, they stay.
  if (!labelsSet_) InitChannelLabels(session_.view);
  labelsSet_ = true;
  for (int slot = 0; slot < kRealtimeSlots; ++slot) session_.view.valueBox[slot] = std::string();
  for (const OrbitSetKind* kind : kOrbitSetKinds) ShowSetNoteAndTime(session_, *kind);
  session_.view.fitterMessageMarks.ForgetRecords();  // messages kept (raw values) lose their records
}

void LoadPresenter::MessagesCleared() { session_.view.fitterMessages.Clear(); }

void LoadPresenter::StoreClearedForDay(const std::string& day) {
  ViewState& view = session_.view;
  view.chosenDay = day;
  view.dayList.SetText(day);  // shown once the store turns to the day
  view.fitterMessages.Clear();
  for (const OrbitSetKind* kind : kOrbitSetKinds) {
    // Each kind's selector goes back to a maximum of 1 and its position label is rewritten from
    // it; then its note and time are redrawn for the emptied store.
    OrbitSetSelector(view, *kind).SetMax(1);
    OrbitSetPositionLabel(view, *kind) = OrbitSetPositionText(OrbitSetSelector(view, *kind));
    ShowSetNoteAndTime(session_, *kind);
  }
}

std::string BytesLeftOutNote(std::string_view path, std::size_t bytes) {
  // The name is whatever follows the last '/': with no '/', find_last_of gives npos, npos + 1
  // wraps to 0, and the whole path is the name.
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  // Five bytes of "/d/a.bin" give "the last 5 bytes of a.bin are not a whole frame and were left
  // out"; one byte gives the singular wording.
  const std::string count = bytes == 1 ? "byte" : std::to_string(bytes) + " bytes";
  const std::string_view rest =
      bytes == 1 ? " is not a whole frame and was left out" : " are not a whole frame and were left out";
  std::string note;
  // 9 and 4 are the lengths of "the last " and " of ", so the reservation matches the appended
  // text exactly.
  note.reserve(9 + count.size() + 4 + name.size() + rest.size());
  note.append("the last ").append(count).append(" of ").append(name).append(rest);
  return note;
}

std::string NotARecordingText(std::string_view path, std::size_t unknown, std::size_t blocks) {
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  return std::string(name) + " does not look like a Vantrel recording: " + std::to_string(unknown) + " of " +
         std::to_string(blocks) + " blocks have no known header";
}

void LoadPresenter::ShowStatus(std::string_view text) {
  statusText_.assign(text);
  ShowStatusWithNotes();
}

void LoadPresenter::ShowStatusWithNotes() {
  const std::vector<std::string>& notes = session_.view.loadNotes;
  // With no notes and the line already showing the text, nothing is written; when there are notes,
  // the line is always rebuilt.
  if (notes.empty() && session_.view.statusLine.get() == statusText_) return;
  std::size_t size = statusText_.size();
  // Each note adds 2 for the "; " before it, so text "a.bin" with notes n1 and n2 gives "a.bin;
  // n1; n2".
  for (const std::string& note : notes) size += 2 + note.size();
  std::string line;
  line.reserve(size);
  line.append(statusText_);
  for (const std::string& note : notes) line.append("; ").append(note);
  session_.view.statusLine = std::move(line);
}

void LoadPresenter::FileQueued(const std::string& path) {
  ShowStatus(path);
  session_.host.PumpEvents();
}

void LoadPresenter::LogFileStarting() { session_.view.validOnly = false; }

void LoadPresenter::ReaderStarted() { ShowBusy(true); }

void LoadPresenter::ReaderStopped() { ShowBusy(false); }

void LoadPresenter::ShowBusy(bool busy) {
  session_.view.busy = busy;
  session_.host.SetBusy(busy);
}

void LoadPresenter::ReadingFile(const std::string& path) {
  if (!session_.rawMode) return ShowStatus(path);
  ShowStatus(path + " (" + std::string(kRawValuesText) + ")");
}

void LoadPresenter::MessagesExpected(std::size_t chars) {
  // Without keepMessages_ nothing is reserved, since MessageAdded then appends nothing.
  if (!keepMessages_) return;
  AppendOnlyText& messages = session_.view.fitterMessages;
  messages.Reserve(messages.text().size() + chars);
  // A message takes at least its "FMn: " and two line ends; most are a
  // frame's payload long.
  constexpr std::size_t kTypicalMessageChars = 64;
  // One mark is reserved per 64 expected characters: 6400 characters reserve room for 100 marks.
  session_.view.fitterMessageMarks.Reserve(chars / kTypicalMessageChars);
}

void LoadPresenter::LineReached(std::size_t number) { session_.view.frameCounter = std::to_string(number); }

void LoadPresenter::DayRead(std::string_view day) {
  ComboBox& dayList = session_.view.dayList;
  const std::vector<std::string>& items = dayList.items();
  // Lines of one day follow each other: most lines name the day of the line before.
  if (lastDay_ >= 0 && lastDay_ < static_cast<int>(items.size()) && items[lastDay_] == day) return;
  dayList.AddItem(day);
  // The index is found by search rather than assumed to be the last one; if the day is not found,
  // the index becomes items.size(), which the check above rejects next time.
  lastDay_ = static_cast<int>(std::find(items.begin(), items.end(), day) - items.begin());
}

void LoadPresenter::FrameTimeRead(const std::string& time) { session_.view.timeLabel = time; }

void LoadPresenter::SetCompleted(const OrbitSetKind& kind, int number, bool raw) {
  ScrollBar& selector = OrbitSetSelector(session_.view, kind);
  selector.SetMax(number);
  // The position label is rewritten unless the completion was raw and the kind's
  // rawCompletionWritesPosition is false.
  if (!raw || kind.rawCompletionWritesPosition)
    OrbitSetPositionLabel(session_.view, kind) = OrbitSetPositionText(selector);
  // Only the set at the selector's position is described on the tab.
  if (selector.value() == number) ShowSetNoteAndTime(session_, kind);
}

void LoadPresenter::MessageAdded(std::string_view prefix, std::string_view text) {
  if (!keepMessages_) return;
  ViewState& view = session_.view;
  view.fitterMessages.Append(FitterMessageText(prefix, text));
  // The frame's moment, as its record will have it.
  view.fitterMessageMarks.Add(view.fitterMessages, session_.store.frameCount(),
                              Moment(session_.decode.frameDay, session_.decode.frameTimeText));
}

void LoadPresenter::FrameDone(int frameCount) {
  // The marks are settled at the new frame count before the counter and selector follow it.
  session_.view.fitterMessageMarks.Settle(frameCount);
  FramesCounted(frameCount);
  session_.host.PumpEvents();
}

void LoadPresenter::LinePassedOver() { session_.host.PumpEvents(); }

void LoadPresenter::FramesCounted(int frameCount) {
  ViewState& view = session_.view;
  view.frameCounter = FrameCounterText(view, frameCount);
  view.frameSelector.SetMax(frameCount);
}

void LoadPresenter::BytesLeftOut(const std::string& path, std::size_t bytes) {
  std::vector<std::string>& notes = session_.view.loadNotes;
  std::string note = BytesLeftOutNote(path, bytes);
  // The note holds only the file's base name, so "/a/x.bin" and "/b/x.bin", each 3 bytes short,
  // yield a single note.
  if (std::find(notes.begin(), notes.end(), note) != notes.end()) return;  // the same file read again
  notes.push_back(std::move(note));
  ShowStatusWithNotes();
}

void LoadPresenter::FirstLineRead() { session_.view.frameSelector.SetEnabled(true); }

void LoadPresenter::FileFinished() { ShowLoadResult(session_); }

void LoadPresenter::NothingDecoded(std::string_view text) {
  session_.host.ShowMessage(std::string(text), "Confirm", MessageIcon::Information);
}

void LoadPresenter::OpenFailed(const std::string& path, const VantrelError& error) {
  session_.host.ShowMessage(OpenErrorText(path, error), "Open Error", MessageIcon::Critical);
}

void LoadPresenter::WriteFailed(const std::string& path, const std::string& error) {
  ShowWriteError(session_.host, path, error);
}

void LoadPresenter::RecordsRefused(const std::string& path) {
  session_.host.ShowMessage("The store holds no more frames (" + std::to_string(kMaxRecords) + "). Frames read from " +
                                path + " on were not kept.",
                            "Confirm", MessageIcon::Information);
}

void LoadPresenter::SetsRefused(const std::string& path) {
  session_.view.statusLine = "The store holds no more WOD or HRD sets (" +
                             std::to_string(session_.store.setCapacity()) + " of each). Sets completed in " + path +
                             " and later were not kept; the real-time frames were decoded.";
}

void LoadPresenter::BatchRead(std::optional<SourceFormat> format, const std::vector<std::string>& paths) {
  session_.view.recentMenu.Add({format, paths});
}

void LoadPresenter::FollowingStarted(bool following) { session_.view.following = following; }

void LoadPresenter::UnknownHeaders(const std::string& path, std::size_t unknown, std::size_t blocks) {
  session_.host.ShowMessage(NotARecordingText(path, unknown, blocks), "Confirm", MessageIcon::Information);
}

}  // namespace vantrel
