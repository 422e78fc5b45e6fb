#include "state/session.h"

namespace vantrel {

void ResetStore(Session& session) {
  session.store.ClearAll();
  session.rawMode = false;
  ResetWodChunks(session.decode);
  ResetHrdChunks(session.decode);
}

bool BeginLoadCommand(Session& session) {
  if (session.loading_) {
    session.host.ShowMessage("A file is still being loaded. Please wait until it is finished.", "Confirm",
                             MessageIcon::Information);
    return false;
  }
  session.loading_ = true;
  session.view.loadCommands = false;
  session.setsRefusedPath_.clear();
  session.setsRefusedReported_ = false;
  return true;
}

void EndLoadCommand(Session& session) {
  session.loading_ = false;
  session.view.loadCommands = true;
}

void SetReaderPath(Session& session, const std::string& path) { session.readerPath_ = path; }

void NoteSetRefused(Session& session) {
  if (!session.setsRefusedReported_ && session.setsRefusedPath_.empty())
    session.setsRefusedPath_ = session.readerPath_;
}

void ReportRefusedSets(Session& session) {
  if (session.setsRefusedReported_ || session.setsRefusedPath_.empty()) return;
  session.setsRefusedReported_ = true;
  session.host.ShowMessage("The store holds no more WOD or HRD sets (100 of each). Sets completed in " +
                               session.setsRefusedPath_ +
                               " and later were not kept; the real-time frames were decoded.",
                           "Confirm", MessageIcon::Information);
}

}  // namespace vantrel
