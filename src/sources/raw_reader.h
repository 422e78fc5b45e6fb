#pragma once
#include "state/session.h"

namespace vantrel {

// "Show Raw Values": reads the file named by currentPath again with the frame
// reader it was loaded with (its batch's format, or in a batch of mixed kinds
// the one its extension picks: binary frames, or the frames of a SatNOGS
// file's lines in the order of its load, without times) and fills the store
// with the uncalibrated second-satellite frames. A decoder log holds no
// frames: then, and when nothing was loaded, the command is refused with a
// message and nothing changes. Returns false when the load ended with an
// error (shown as "Open Error") or was refused.
bool LoadRawFrames(Session& session);

}  // namespace vantrel
