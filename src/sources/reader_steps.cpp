/*
 * Wraps one file's reading in the load events every reader owes: start and stop events around the
 * body, then FinishLoad, or OpenFailed when the body raises a VantrelError; both endings report
 * refused records.
 */
#include "sources/reader_steps.h"

namespace vantrel {

void ClearForLoad(Session& session) {
  session.store.ClearAll();
  session.dayFiles.clear();
  session.events().StoreCleared();
}

void FinishLoad(Session& session, std::string_view noTelemetryText) {
  session.events().FileFinished();
  if (session.store.frameCount() == 0) session.events().NothingDecoded(noTelemetryText);
  ReportRefusedRecords(session);
}

bool ReadFileWith(Session& session, const std::string& path, std::string_view noTelemetryText,
                  const std::function<void()>& body) {
  SetReaderPath(session, path);
  LoadEvents& events = session.events();
  events.FileStarted(path);
  events.ReaderStarted();
  try {
    body();
  } catch (const VantrelError& error) {
    events.OpenFailed(path, error);
    events.ReaderStopped();
    ReportRefusedRecords(session);
    return false;
  }
  events.ReaderStopped();
  FinishLoad(session, noTelemetryText);
  return true;
}

}  // namespace vantrel
