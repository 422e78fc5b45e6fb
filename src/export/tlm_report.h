#pragma once
// "Write TLM File": a fixed-width text report of the frame the frame view
// shows, beside the loaded input.
#include <string_view>

#include "export/export_result.h"
#include "state/session.h"

namespace vantrel {

// The report's first line, the program's title.
inline constexpr std::string_view kReportTitle = "VANTrel-1 Telemetry Decoder";

// Writes <input name>.tlm from the value boxes and labels and returns what it
// did. It replaces only an earlier report (recognised by its title line):
// when that name is an input or another program's file, it writes
// <input name>-report.tlm (or -report-2.tlm, ...) instead, and the result
// names a foreign file it kept (see export_name.h). With chosen, the file
// goes to that name from a save dialog instead (ChosenExportTarget).
ExportResult WriteTelemetryReport(Session& session, std::string_view chosen = {});

}  // namespace vantrel
