#include "state/session.h"

#include <stdexcept>

#include "state/orbit_sets.h"

namespace vantrel {

LoadEvents& Session::events() {
  if (!events_) throw std::logic_error("no presenter for the load events: cmd::PresentLoads plugs it in");
  return *events_;
}

void ResetStore(Session& session) {
  session.store.ClearAll();
  if (session.rawMode) {
    session.view.validityLamp = kLampSilver;
    session.view.validityText = std::string();
  }
  SetRawMode(session, false);
  ResetAllChunks(session.decode);
}

void SetRawMode(Session& session, bool raw) {
  session.rawMode = raw;
  session.view.showRawChecked = raw;
}

bool BeginLoadCommand(Session& session) {
  if (session.loading_) {
    session.host.ShowMessage("A file is still being loaded. Please wait until it is finished.", "Confirm",
                             MessageIcon::Information);
    return false;
  }
  session.loading_ = true;
  session.view.following = false;
  session.view.loadCommandsEnabled = false;
  session.setsRefusedPath_.clear();
  session.recordsRefusedPath_.clear();
  session.recordsRefusedReported_ = false;
  session.view.loadNotes.clear();
  return true;
}

void EndLoadCommand(Session& session) {
  if (!session.setsRefusedPath_.empty())
    session.view.statusLine = "The store holds no more WOD or HRD sets (" +
                              std::to_string(session.store.setCapacity()) + " of each). Sets completed in " +
                              session.setsRefusedPath_ + " and later were not kept; the real-time frames were decoded.";
  session.loading_ = false;
  session.view.loadCommandsEnabled = true;
}

bool BeginFollowStep(Session& session) {
  if (session.loading_) return false;
  session.loading_ = true;
  return true;
}

void EndFollowStep(Session& session) { session.loading_ = false; }

void SetReaderPath(Session& session, const std::string& path) { session.readerPath_ = path; }

void NoteSetRefused(Session& session) {
  if (session.setsRefusedPath_.empty()) session.setsRefusedPath_ = session.readerPath_;
}

void NoteRecordRefused(Session& session) {
  session.quality.NoteSkip(SkipReason::StoreFull);
  if (!session.recordsRefusedReported_ && session.recordsRefusedPath_.empty())
    session.recordsRefusedPath_ = session.readerPath_;
}

void ReportRefusedRecords(Session& session) {
  if (session.recordsRefusedReported_ || session.recordsRefusedPath_.empty()) return;
  session.recordsRefusedReported_ = true;
  session.host.ShowMessage("The store holds no more frames (" + std::to_string(kMaxRecords) + "). Frames read from " +
                               session.recordsRefusedPath_ + " on were not kept.",
                           "Confirm", MessageIcon::Information);
}

}  // namespace vantrel
