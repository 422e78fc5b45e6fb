#pragma once
// "Write TLM File": a fixed-width text report of the frame the frame view
// shows, beside the loaded input.
#include "state/session.h"

namespace vantrel {

// Writes <input name>.tlm (or <input name>-report.tlm when that is the input
// itself) from the value boxes and labels, and puts the result into the
// status line Text4. Returns whether the file was written; a failure shows a
// "Write Error" message.
bool WriteTLMFile(Session& session);

}  // namespace vantrel
