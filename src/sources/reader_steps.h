#pragma once
// Steps that every reader shares.
#include <string>

#include "state/session.h"

namespace vantrel {

void SetBusy(Session& session, bool busy);
// Frame counter text, HScroll1's maximum to frameCount, pending events.
void FrameProgressStep(Session& session);
// Channel 5 chosen, current frame shown, then the "no telemetry" message when
// the store holds no record, and the note of refused sets.
void FinishLoad(Session& session, const std::string& noTelemetryText);

}  // namespace vantrel
