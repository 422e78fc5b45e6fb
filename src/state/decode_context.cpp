/*
 * Constructs a DecodeContext with every WOD and HRD chunk reset through ResetAllChunks.
 */
#include "state/decode_context.h"

#include "state/orbit_sets.h"

namespace vantrel {

DecodeContext::DecodeContext() { ResetAllChunks(*this); }

}  // namespace vantrel
