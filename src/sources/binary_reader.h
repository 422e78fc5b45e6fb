#pragma once
#include <string>

#include "state/session.h"

namespace vantrel {

// Reads a file of back-to-back 256-byte frames and decodes the frames of the
// first satellite; a shorter piece at the end is left out, with a note. On a
// failure it shows "Open Error", keeps what was decoded and returns false.
bool LoadBinaryFile(Session& session, const std::string& path);

}  // namespace vantrel
