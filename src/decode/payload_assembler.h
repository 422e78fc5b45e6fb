#pragma once
// Assembly of frame payloads into WOD sets, HRD sets and fitter messages.
#include <string_view>

#include "state/frame_types.h"
#include "state/orbit_sets.h"
#include "state/session.h"

namespace vantrel {

// Handles the payload of the frame in frameType / bitBuffer / fitterText /
// frameTimeText and reports the sets it completes and the messages it adds
// to the session's load events. Raises the store-full error when a set is
// refused; then no set is added and no event reported.
void AssemblePayload(Session& session);
// AssemblePayload that returns false instead of raising when a set is refused.
bool TryAssemblePayload(Session& session);
// AssemblePayload for readers that keep decoding when the store holds no more
// sets: a refused set skips this payload only and is noted for the user.
void AssemblePayloadKeepingRecords(Session& session);

// "FM1: ".."FM8: " for the message frame types, empty for any other type.
std::string_view FitterPrefix(int frameType);
// The frame types whose payload is a fitter message. Their payload is read
// as text and the bit buffer keeps the bits of the frame before.
inline bool IsMessageFrameType(int frameType) { return FrameTypeOf(frameType).content == FrameContent::FitterMessage; }

// The chunks of the kind's set under assembly joined in their order, in
// context.joinedChunks.
const BitSeq& JoinChunks(DecodeContext& context, const OrbitSetKind& kind);
// The samples of a complete set from its joined chunks by the kind's fields.
// The set keeps the fields' integers; a calibrated one applies the fields'
// curves as it is read, a raw one reads the integers.
void UnpackSamples(const OrbitSetKind& kind, const BitSeq& joined, const OrbitSetView<std::uint16_t>& set,
                   bool calibrated);

}  // namespace vantrel
