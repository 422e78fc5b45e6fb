/*
 * Sends the session's load events to a listener list that ListenersChanged rebuilds whenever the
 * presenter, the added listeners or the quality flag change. Free functions keep the loading_ flag
 * and the refusal notices, which are reported once per load command. A load command runs
 * BeginLoadCommand, then readers call SetReaderPath and the Note functions, then EndLoadCommand.
 */
#include "state/session.h"

#include <stdexcept>

#include "state/orbit_sets.h"

namespace vantrel {

LoadEvents& Session::events() {
  // The quality collector alone does not count as someone listening.
  if (!presenter_ && listeners_.empty())
    throw std::logic_error("no presenter for the load events: cmd::PresentLoads plugs it in");
  return events_;
}

void Session::SetPresenter(std::unique_ptr<LoadEvents> presenter) {
  presenter_ = std::move(presenter);
  ListenersChanged();
}

void Session::AddLoadListener(LoadEvents& listener) {
  listeners_.push_back(&listener);
  ListenersChanged();
}

void Session::RemoveLoadListener(LoadEvents& listener) {
  // std::erase removes every copy of a listener added more than once.
  std::erase(listeners_, &listener);
  ListenersChanged();
}

void Session::SetQualityNotes(bool on) {
  qualityNotes_ = on;
  ListenersChanged();
}

void Session::ListenersChanged() {
  std::vector<LoadEvents*> all;
  if (qualityNotes_) all.push_back(&quality);
  if (presenter_) all.push_back(presenter_.get());
  all.insert(all.end(), listeners_.begin(), listeners_.end());
  // The list is rebuilt whole each time: the quality collector first, then the presenter, then the
  // added listeners in order.
  events_.Set(std::move(all));
}

void ResetStore(Session& session) {
  session.store.ClearAll();
  // This goes through listeners(), so a reset works even when no one listens.
  SetRawMode(session, false);
  ResetAllChunks(session.decode);
}

void SetRawMode(Session& session, bool raw) {
  const bool wasRaw = session.rawMode;
  session.rawMode = raw;
  session.listeners().RawModeSet(raw, wasRaw);
}

bool BeginLoadCommand(Session& session) {
  LoadEvents& events = session.events();  // raises before anything changes when no one listens
  if (session.loading_) {
    events.Refused(Refusal::LoadRunning, "A file is still being loaded. Please wait until it is finished.");
    return false;
  }
  session.loading_ = true;
  // The notices are cleared here so that each load command reports its own refusals once.
  session.setsRefusedPath_.clear();
  session.recordsRefusedPath_.clear();
  session.recordsRefusedReported_ = false;
  events.LoadCommandStarted();
  return true;
}

void EndLoadCommand(Session& session) {
  // A refusal of sets is reported only after all files of the command are done.
  if (!session.setsRefusedPath_.empty()) session.events().SetsRefused(session.setsRefusedPath_);
  session.loading_ = false;
  session.events().LoadCommandEnded();
}

bool BeginFollowStep(Session& session) {
  // Refused without any event.
  if (session.loading_) return false;
  session.loading_ = true;
  return true;
}

void EndFollowStep(Session& session) { session.loading_ = false; }

void SetReaderPath(Session& session, const std::string& path) { session.readerPath_ = path; }

void NoteSetRefused(Session& session) {
  // Only the first file where a set was refused is kept.
  if (session.setsRefusedPath_.empty()) session.setsRefusedPath_ = session.readerPath_;
}

void NoteRecordRefused(Session& session) {
  // Every refused record is counted, but the file is noted only once per command.
  session.events().PassedOver(SkipReason::StoreFull, 1);
  if (!session.recordsRefusedReported_ && session.recordsRefusedPath_.empty())
    session.recordsRefusedPath_ = session.readerPath_;
}

void ReportRefusedRecords(Session& session) {
  if (session.recordsRefusedReported_ || session.recordsRefusedPath_.empty()) return;
  // Marked before the event, so that later refusals in the same command are not reported again.
  session.recordsRefusedReported_ = true;
  session.events().RecordsRefused(session.recordsRefusedPath_);
}

}  // namespace vantrel
