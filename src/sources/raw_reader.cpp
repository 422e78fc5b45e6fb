/*
 * Rereads the last loaded file with its format's frame reader and appends the raw realtime block
 * of each second-satellite frame as a record. The refusal check comes before the load command. Raw
 * mode is set and the store cleared before reading. A read error reports OpenFailed and the
 * refused records, then returns false.
 */
#include "sources/raw_reader.h"

#include <filesystem>
#include <string_view>

#include "decode/frame_decoder.h"
#include "decode/raw_decoder.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"

namespace vantrel {
namespace {

// Why the last load has no frames to read raw values from; empty when it has.
std::string NoRawValuesText(const Session& session) {
  if (session.currentPath.empty()) return std::string(kNothingLoadedText);
  const std::string_view why = FormatOf(ReaderOf(session.batchFormat, session.currentPath)).noRawValuesText;
  // The refusal is the file's name followed by the format's reason, so a format with an empty
  // reason allows raw values.
  if (!why.empty()) return std::filesystem::path(session.currentPath).filename().string() + std::string(why);
  return {};
}

}  // namespace

bool LoadRawFrames(Session& session) {
  if (const std::string refusal = NoRawValuesText(session); !refusal.empty()) {
    session.events().Refused(Refusal::NoRawValues, refusal);
    return false;
  }
  LoadCommand command(session);
  if (!command) return false;
  TelemetryStore& store = session.store;
  DecodeContext& context = session.decode;
  const std::string path = session.currentPath;
  SetReaderPath(session, path);

  SetRawMode(session, true);
  session.events().ReadingFile(path);
  ClearForLoad(session);  // the chunks and fitter messages stay

  try {
    FormatOf(ReaderOf(session.batchFormat, path)).readFrames(session, path, [&] {
      const std::uint8_t header = context.frameBytes[0];
      context.frameType = HeaderFrameType(header);
      // Frames whose header is not the second satellite's only set the frame type and add no
      // record.
      if (!IsSecondSatelliteHeader(header)) return;
      // A refused payload set is noted, but the frame's record is still appended.
      if (!AssembleRawPayload(session)) NoteSetRefused(session);
      DecodeRawRealtimeBlock(context, store.AppendRecord());
    });
  } catch (const VantrelError& error) {
    session.events().OpenFailed(path, error);
    ReportRefusedRecords(session);
    return false;
  }
  session.events().FramesCounted(store.frameCount());
  FinishLoad(session, kNoRawTelemetryText);
  return true;
}

}  // namespace vantrel
