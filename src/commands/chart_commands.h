#pragma once
// What a chart's context menu does besides drawing: the file its save
// dialogs propose, the writing of the file chosen there, and the status line
// after a copy or a save.
#include <string>
#include <string_view>

#include "export/chart_file_name.h"
#include "export/export_result.h"
#include "state/session.h"

namespace vantrel::cmd {

// The file a chart's save dialog proposes for an extension (".png", ".svg",
// ".csv"): "caption - input.ext" in the loaded input's folder
// (ChartFileName of export/chart_file_name.h).
std::string ChartFileSuggestion(const Session& session, std::string_view caption, std::string_view extension);

// A chart's image or rows saved to the file chosen in its dialog, which asked
// before an existing file was chosen: written whole or not at all. A loaded
// input is kept, and the file takes a name of its own beside it, as the
// "... to..." exports do. The status line says where it went ("<path> has
// been written", and which input was kept), or that it could not be written,
// with a message that says why. Returns what was done.
ExportResult SaveChartFile(Session& session, const std::string& chosen, std::string_view bytes);

// A chart copied to the clipboard: the status line says what of which chart
// (ChartCopiedText).
void NoteChartCopied(Session& session, ChartCopy what, std::string_view caption);

}  // namespace vantrel::cmd
