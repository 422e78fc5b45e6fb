#pragma once
// CSV files exported from SatNOGS: per line a 19-character time stamp, a
// separator and the whole 256-byte frame in hexadecimal.
#include <string>

#include "state/session.h"

namespace vantrel {

// Reads the lines from the last to the first and decodes the frames of the
// first satellite, appended to what the store holds. A line with fewer than
// 256 byte pairs is passed over. A file that cannot be read shows
// "Open Error" and gives false.
bool LoadSatnogsFile(Session& session, const std::string& path);

}  // namespace vantrel
