#include "sources/reader_steps.h"

#include "view/frame_view.h"

namespace vantrel {

void SetBusy(Session& session, bool busy) {
  session.view.busy = busy;
  session.host.SetBusy(busy);
}

void FrameProgressStep(Session& session) {
  ViewState& view = session.view;
  const int count = session.store.frameCount();
  view.Text2 = FrameCounterText(view, count);
  view.HScroll1.SetMax(count);
  session.host.PumpEvents();
}

void FinishLoad(Session& session, const std::string& noTelemetryText) {
  ShowLoadResult(session);
  if (session.store.frameCount() == 0)
    session.host.ShowMessage(noTelemetryText, "Confirm", MessageIcon::Information);
  ReportRefusedSets(session);
}

}  // namespace vantrel
