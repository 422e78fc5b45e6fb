#pragma once
#include "state/session.h"

namespace vantrel {

// "Show Raw Values": reads the file named by currentPath again and fills the
// store with the uncalibrated second-satellite frames. Returns false when the
// load ended with an error (shown as "Open Error") or was refused.
bool LoadRawFrames(Session& session);

}  // namespace vantrel
