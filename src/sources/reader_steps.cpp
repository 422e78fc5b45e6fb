#include "sources/reader_steps.h"

#include "sources/frame_file.h"

namespace vantrel {

void ClearForLoad(Session& session) {
  session.store.ClearAll();
  session.quality.Clear();
  session.dayFiles.clear();
  session.events().StoreCleared();
}

void FinishLoad(Session& session, const std::string& noTelemetryText) {
  session.events().FileFinished();
  if (session.store.frameCount() == 0) session.host.ShowMessage(noTelemetryText, "Confirm", MessageIcon::Information);
  ReportRefusedRecords(session);
}

void ShowOpenError(Session& session, const std::string& path, const VantrelError& error) {
  session.host.ShowMessage(OpenErrorText(path, error), "Open Error", MessageIcon::Critical);
}

bool ReadFileWith(Session& session, const std::string& path, const std::string& noTelemetryText,
                  const std::function<void()>& body) {
  SetReaderPath(session, path);
  session.quality.BeginFile(path);
  LoadEvents& events = session.events();
  events.ReaderStarted();
  try {
    body();
  } catch (const VantrelError& error) {
    ShowOpenError(session, path, error);
    events.ReaderStopped();
    ReportRefusedRecords(session);
    return false;
  }
  events.ReaderStopped();
  FinishLoad(session, noTelemetryText);
  return true;
}

}  // namespace vantrel
