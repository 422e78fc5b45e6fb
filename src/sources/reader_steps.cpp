#include "sources/reader_steps.h"

#include "sources/frame_file.h"
#include "state/channel_catalogue.h"
#include "view/frame_view.h"

namespace vantrel {

void SetBusy(Session& session, bool busy) {
  session.view.busy = busy;
  session.host.SetBusy(busy);
}

void ClearForLoad(Session& session) {
  InitChannelLabels(session.view);
  for (int k = 0; k < kRealtimeSlots; ++k) session.view.valueBox[k] = std::string();
  session.store.ClearAll();
}

void FrameProgressStep(Session& session) {
  ViewState& view = session.view;
  const int count = session.store.frameCount();
  view.frameCounter = FrameCounterText(view, count);
  view.frameSelector.SetMax(count);
  session.host.PumpEvents();
}

void FinishLoad(Session& session, const std::string& noTelemetryText) {
  ShowLoadResult(session);
  if (session.store.frameCount() == 0)
    session.host.ShowMessage(noTelemetryText, "Confirm", MessageIcon::Information);
  ReportRefusedSets(session);
}

void ShowOpenError(Session& session, const std::string& path, const VantrelError& error) {
  session.host.ShowMessage(OpenErrorText(path, error), "Open Error", MessageIcon::Critical);
}

bool ReadFileWith(Session& session, const std::string& path, const std::string& noTelemetryText,
                  const std::function<void()>& body) {
  SetReaderPath(session, path);
  SetBusy(session, true);
  try {
    body();
  } catch (const VantrelError& error) {
    ShowOpenError(session, path, error);
    SetBusy(session, false);
    ReportRefusedSets(session);
    return false;
  }
  SetBusy(session, false);
  FinishLoad(session, noTelemetryText);
  return true;
}

}  // namespace vantrel
