#include "sources/binary_reader.h"

#include <algorithm>

#include "decode/frame_decoder.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"
#include "sources/text_file.h"

namespace vantrel {
namespace {

// Room for a fitter message of every frame of the file at once: a text that
// grows step by step is copied to fresh memory again and again.
void ReserveFitterMessages(Session& session, std::uint64_t fileSize) {
  constexpr std::uint64_t kMessageChars = 5 + (kFrameBytes - kPayloadOffset) + 4;  // "FMn: ", payload, two line ends
  const std::uint64_t frames = std::min<std::uint64_t>(fileSize / kFrameBytes, kMaxRecords);
  session.events().MessagesExpected(frames * kMessageChars);
}

class BinarySource final : public IncrementalSource {
 public:
  BinarySource(Session& session, const std::string& path, bool following)
      : IncrementalSource(session, path, following ? kTextBlockBytes : kBinaryLoadBlockBytes, following) {}

  std::size_t ReadOn(std::uint64_t knownSize) override {
    DecodeContext& context = session_.decode;
    // Frames of a binary recording have no time.
    context.frameTimeText.clear();
    context.frameDay = kNoDay;
    const ProgressStep progress = [this] { session_.events().FrameDone(session_.store.frameCount()); };
    return input_.ReadFrames(
        knownSize, context.frameBytes.data(), [this] { return More(); },
        [&] {
          ++units_;
          if (ClassOfHeader(context.frameBytes[0]) == FrameClass::OtherHeader) ++unknown_;
          DecodeFrame(session_, progress);
        });
  }

  void Finish() override {
    const std::size_t left = input_.pending().size();
    if (left == 0) return;
    session_.events().PassedOver(SkipReason::TrailingBytes, left);
    session_.events().BytesLeftOut(path_, left);
  }

  // The second satellite's frames alone make no record.
  bool FramesWithoutRecord() const override { return units_ > 0 && session_.store.frameCount() == 0; }

  std::size_t unknown() const { return unknown_; }

 private:
  std::size_t unknown_ = 0;  // blocks with a header of no satellite
};

}  // namespace

std::unique_ptr<IncrementalSource> OpenBinarySource(Session& session, const std::string& path, bool following) {
  return std::make_unique<BinarySource>(session, path, following);
}

bool LoadBinaryFile(Session& session, const std::string& path) {
  std::size_t blocks = 0, unknown = 0;
  const bool read = ReadFileWith(session, path, FormatOf(SourceFormat::Binary).noTelemetryText, [&] {
    BinarySource source(session, path, false);
    session.events().ReadingFile(path);
    ReserveFitterMessages(session, source.input().size());
    source.ReadWhole();
    blocks = source.units();
    unknown = source.unknown();
  });
  if (read && LooksLikeNoRecording(unknown, blocks)) session.events().UnknownHeaders(path, unknown, blocks);
  return read;
}

void ReadBinaryFrames(Session& session, const std::string& path, const std::function<void()>& step) {
  RecordingInput input(path, kBinaryLoadBlockBytes);
  input.ReadFrames(
      input.size(), session.decode.frameBytes.data(), [] { return true; }, step);
  if (!input.pending().empty()) session.events().BytesLeftOut(path, input.pending().size());
}

}  // namespace vantrel
