#include "state/decode_context.h"

namespace vantrel {

DecodeContext::DecodeContext() {
  ResetWodChunks(*this);
  ResetHrdChunks(*this);
}

void ResetWodChunks(DecodeContext& context) {
  for (auto& chunk : context.wodChunks) chunk = BitSeq::Zeros(kChunkBits);
}

void ResetHrdChunks(DecodeContext& context) {
  for (int i = 1; i <= kHrdChunkCount; ++i) context.hrdChunks[i] = BitSeq::Zeros(kChunkBits);
}

}  // namespace vantrel
