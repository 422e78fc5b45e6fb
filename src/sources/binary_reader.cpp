#include "sources/binary_reader.h"

#include "decode/frame_decoder.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"
#include "view/frame_view.h"

namespace vantrel {

bool LoadBinaryFile(Session& session, const std::string& path) {
  TelemetryStore& store = session.store;
  ViewState& view = session.view;
  session.readerPath = path;
  SetBusy(session, true);
  try {
    FrameFile file(path);
    view.Text4 = path;
    store.frameTimeText.clear();
    const ProgressStep progress = [&] { FrameProgressStep(session); };
    while (file.Next(store.frameBytes)) DecodeFrame(session, progress);
  } catch (const VantrelError& error) {
    session.host.ShowMessage(OpenErrorText(path, error), "Open Error", MessageIcon::Critical);
    SetBusy(session, false);
    ReportRefusedSets(session);
    return false;
  }
  SetBusy(session, false);
  FinishLoad(session, "no Vantrel-1 telemetry found");
  return true;
}

}  // namespace vantrel
