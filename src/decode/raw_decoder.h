#pragma once
// Uncalibrated decoding of second-satellite frames: every field as its
// integer, sets completed when the next cycle begins, messages as hex text.
#include "state/session.h"

namespace vantrel {

// All 60 values of the record from the 440 bits of frameBytes 1..55.
void DecodeRawRealtimeBlock(const DecodeContext& context, RealtimeRecord& record);
// Acts on the payload of the second-satellite frame in frameBytes by its
// frame type; bitBuffer and fitterText are left alone. Returns false, having
// changed nothing, when the store refuses the set the frame completes.
bool AssembleRawPayload(Session& session);

}  // namespace vantrel
