#include "sources/raw_reader.h"

#include "decode/frame_decoder.h"
#include "decode/raw_decoder.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"

namespace vantrel {

bool LoadRawFrames(Session& session) {
  LoadCommand command(session);
  if (!command) return false;
  TelemetryStore& store = session.store;
  DecodeContext& context = session.decode;
  const std::string path = session.currentPath;
  SetReaderPath(session, path);

  session.rawMode = true;
  session.events().ReadingFile(path);
  ClearForLoad(session);  // the chunks and fitter messages stay

  try {
    FrameFile file(path);
    while (file.Next(context.frameBytes)) {
      const std::uint8_t header = context.frameBytes[0];
      context.frameType = static_cast<std::int16_t>(header & 0x3F);
      if (!IsSecondSatelliteHeader(header)) continue;
      if (!AssembleRawPayload(session)) NoteSetRefused(session);
      DecodeRawRealtimeBlock(context, store.AppendRecord());
    }
  } catch (const VantrelError& error) {
    ShowOpenError(session, path, error);
    ReportRefusedRecords(session);
    return false;
  }
  session.events().FramesCounted(store.frameCount());
  FinishLoad(session, "no Vantrel-2 telemetry found");
  return true;
}

}  // namespace vantrel
