#include "sources/satnogs_reader.h"

#include <algorithm>
#include <string_view>

#include "decode/frame_decoder.h"
#include "decode/hex_bytes.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"
#include "sources/text_file.h"
#include "state/calendar.h"
#include "state/errors.h"

namespace vantrel {
namespace {

constexpr std::size_t kTimeChars = 19;
constexpr std::size_t kHexStart = 20;  // character 21: character 20 is a separator

// Room for the fitter messages of the file at once, as the binary reader
// makes: a line holds a frame only with its time, a separator and 511 digits
// at least.
void ExpectMessages(Session& session, std::uint64_t fileSize) {
  constexpr std::uint64_t kMessageChars = 5 + (kFrameBytes - kPayloadOffset) + 4;  // "FMn: ", payload, two line ends
  constexpr std::uint64_t kFrameLineChars = kHexStart + 2 * kFrameBytes - 1;
  const std::uint64_t frames = std::min<std::uint64_t>(fileSize / kFrameLineChars, kMaxRecords);
  session.events().MessagesExpected(frames * kMessageChars);
}

}  // namespace

bool ReadSatnogsFrame(std::string_view line, std::array<std::uint8_t, kFrameBytes>& frame, bool& allHex) {
  const std::string_view hex = line.size() > kHexStart ? line.substr(kHexStart) : std::string_view();
  if ((hex.size() + 1) / 2 < static_cast<std::size_t>(kFrameBytes)) return false;
  allHex = HexTextBytes(hex.substr(0, 2 * kFrameBytes), frame.data());
  return true;
}

bool ReadSatnogsFrame(std::string_view line, std::array<std::uint8_t, kFrameBytes>& frame) {
  bool allHex = true;
  return ReadSatnogsFrame(line, frame, allHex);
}

bool LoadSatnogsFile(Session& session, const std::string& path) {
  return ReadFileWith(session, path, FormatOf(SourceFormat::Satnogs).noTelemetryText, [&] {
    const TelemetryStore& store = session.store;
    DecodeContext& context = session.decode;
    LoadEvents& events = session.events();
    // The time shown is that of the newest record, once window events have run.
    const ProgressStep progress = [&] {
      events.FrameDone(store.frameCount());
      events.FrameTimeRead(store.Record(store.frameCount()).time);
    };
    ReverseTextLines lines(path);
    ExpectMessages(session, lines.size());
    ReadSatnogsLines(
        lines, context.frameBytes, [&](std::size_t number, std::string_view line, bool hasFrame, bool allHex) {
          events.LineReached(number);
          context.frameTimeText.assign(line.substr(0, kTimeChars));
          context.frameDay = DayOfIsoDate(context.frameTimeText);
          // Window events run once a line: in the progress step of a decoded
          // frame, here for a line passed over.
          if (!hasFrame) {
            events.PassedOver(
                line.find_first_not_of(" \t") == std::string_view::npos ? SkipReason::EmptyLine : SkipReason::ShortLine,
                1);
            events.LinePassedOver();
            return;
          }
          try {
            if (!DecodeFrame(session, progress)) events.LinePassedOver();
          } catch (const VantrelError& error) {
            // A failed step, such as a record refused by the full store, skips
            // the rest of this frame; the next lines are still read.
            if (error.number() == kErrStoreFull) NoteRecordRefused(session);
          }
          if (!allHex) events.PassedOver(SkipReason::BadHex, 1);
        });
    events.FirstLineRead();
  });
}

void ReadSatnogsFrames(Session& session, const std::string& path, const std::function<void()>& step) {
  ReverseTextLines lines(path);
  ReadSatnogsLines(lines, session.decode.frameBytes, [&](std::size_t, std::string_view, bool hasFrame, bool) {
    if (hasFrame) step();
  });
}

}  // namespace vantrel
