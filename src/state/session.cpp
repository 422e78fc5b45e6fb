#include "state/session.h"

namespace vantrel {

bool BeginLoadCommand(Session& session) {
  if (session.loading) {
    session.host.ShowMessage("A file is still being loaded. Please wait until it is finished.", "Confirm",
                             MessageIcon::Information);
    return false;
  }
  session.loading = true;
  session.setsRefusedPath.clear();
  session.setsRefusedReported = false;
  return true;
}

void EndLoadCommand(Session& session) { session.loading = false; }

void NoteSetRefused(Session& session) {
  if (!session.setsRefusedReported && session.setsRefusedPath.empty())
    session.setsRefusedPath = session.readerPath;
}

void ReportRefusedSets(Session& session) {
  if (session.setsRefusedReported || session.setsRefusedPath.empty()) return;
  session.setsRefusedReported = true;
  session.host.ShowMessage("The store holds no more WOD or HRD sets (100 of each). Sets completed in " +
                               session.setsRefusedPath +
                               " and later were not kept; the real-time frames were decoded.",
                           "Confirm", MessageIcon::Information);
}

}  // namespace vantrel
