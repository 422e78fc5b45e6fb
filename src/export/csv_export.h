#pragma once
// "Write CSV File": every record of the store as one ";"-separated line beside
// the loaded input.
#include "state/session.h"

namespace vantrel {

// Writes <input name>.csv (or <input name>-telemetry.csv when that is the
// input itself) and puts the result into the status line Text4. Returns
// whether the file was written; a failure shows a "Write Error" message.
bool WriteCSVFile(Session& session);

}  // namespace vantrel
