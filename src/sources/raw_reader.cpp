#include "sources/raw_reader.h"

#include "decode/frame_decoder.h"
#include "decode/raw_decoder.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"
#include "state/channel_catalogue.h"

namespace vantrel {

bool LoadRawFrames(Session& session) {
  LoadCommand command(session);
  if (!command) return false;
  TelemetryStore& store = session.store;
  ViewState& view = session.view;
  const std::string path = store.currentPath;
  session.readerPath = path;

  store.rawMode = true;
  view.Text4 = path;
  InitChannelLabels(view);
  for (int k = 0; k < kRealtimeSlots; ++k) view.Text1[k].clear();
  store.ClearAll();  // counters and slots; the chunks and fitter messages stay

  try {
    FrameFile file(path);
    while (file.Next(store.frameBytes)) {
      const std::uint8_t header = store.frameBytes[0];
      store.frameType = static_cast<std::int16_t>(header & 0x3F);
      if (!IsSecondSatelliteHeader(header)) continue;
      if (!AssembleRawPayload(session)) NoteSetRefused(session);
      DecodeRawRealtimeBlock(store, store.AppendRecord());
    }
  } catch (const VantrelError& error) {
    ShowOpenError(session, path, error);
    ReportRefusedSets(session);
    return false;
  }
  view.Text2 = FrameCounterText(view, store.frameCount());
  view.HScroll1.SetMax(store.frameCount());
  FinishLoad(session, "no Vantrel-2 telemetry found");
  return true;
}

}  // namespace vantrel
