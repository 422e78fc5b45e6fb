#pragma once
// "Write CSV File": every record of the store as one ";"-separated line beside
// the loaded input.
#include <string_view>

#include "state/session.h"

namespace vantrel {

// Writes <input name>.csv and puts the result into the status line. It
// replaces only an earlier telemetry CSV (recognised by its header line): when
// that name is an input or another program's file, it writes
// <input name>-telemetry.csv (or -telemetry-2.csv, ...) instead, and the status
// line names a foreign file it kept (see export_name.h). With chosen, the
// file goes to that name from a save dialog instead (ChosenExportTarget).
// Returns whether the file was written; a failure shows a "Write Error"
// message.
bool WriteTelemetryCsv(Session& session, std::string_view chosen = {});

}  // namespace vantrel
