#include "sources/binary_reader.h"

#include <algorithm>

#include "decode/frame_decoder.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"

namespace vantrel {
namespace {

// Room for a fitter message of every frame of the file at once: a text that
// grows step by step is copied to fresh memory again and again.
void ReserveFitterMessages(Session& session, std::uint64_t fileSize) {
  constexpr std::uint64_t kMessageChars = 5 + (kFrameBytes - kPayloadOffset) + 4;  // "FMn: ", payload, two line ends
  const std::uint64_t frames = std::min<std::uint64_t>(fileSize / kFrameBytes, kMaxRecords);
  session.events().MessagesExpected(frames * kMessageChars);
}

}  // namespace

bool LoadBinaryFile(Session& session, const std::string& path) {
  std::size_t blocks = 0, unknown = 0;
  const bool read = ReadFileWith(session, path, FormatOf(SourceFormat::Binary).noTelemetryText, [&] {
    DecodeContext& context = session.decode;
    FrameFile file(path);
    session.events().ReadingFile(path);
    context.frameTimeText.clear();
    context.frameDay = kNoDay;
    ReserveFitterMessages(session, file.size());
    const ProgressStep progress = [&] { session.events().FrameDone(session.store.frameCount()); };
    while (file.Next(context.frameBytes)) {
      ++blocks;
      if (ClassOfHeader(context.frameBytes[0]) == FrameClass::OtherHeader) ++unknown;
      DecodeFrame(session, progress);
    }
    if (file.leftOver() > 0) {
      session.events().PassedOver(SkipReason::TrailingBytes, file.leftOver());
      session.events().BytesLeftOut(path, file.leftOver());
    }
  });
  if (read && LooksLikeNoRecording(unknown, blocks)) session.events().UnknownHeaders(path, unknown, blocks);
  return read;
}

}  // namespace vantrel
