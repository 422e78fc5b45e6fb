#include "sources/binary_reader.h"

#include "decode/frame_decoder.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"

namespace vantrel {

bool LoadBinaryFile(Session& session, const std::string& path) {
  return ReadFileWith(session, path, "no Vantrel-1 telemetry found", [&] {
    DecodeContext& context = session.decode;
    FrameFile file(path);
    session.view.Text4 = path;
    context.frameTimeText.clear();
    const ProgressStep progress = [&] { FrameProgressStep(session); };
    while (file.Next(context.frameBytes)) DecodeFrame(session, progress);
  });
}

}  // namespace vantrel
