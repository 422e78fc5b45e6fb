#include "commands/chart_commands.h"

#include "export/chart_file_name.h"
#include "export/export_name.h"
#include "export/export_steps.h"
#include "state/output_file.h"

namespace vantrel::cmd {

std::string ChartFileSuggestion(const Session& session, std::string_view caption, std::string_view extension) {
  return ChartFileName(session.currentPath, caption, extension);
}

ExportResult SaveChartFile(Session& session, const std::string& chosen, std::string_view bytes) {
  // A chart's file has no first line of its own: only a name nobody holds
  // is taken in place of a loaded input.
  const ExportTarget target = ChosenExportTarget(chosen, "chart", {}, ExportInputs(session));
  ExportResult result;
  if (target.path.empty()) {
    result = NoFreeNameRefusal(session, "chart", {}, chosen);
  } else {
    OutputFile file{std::filesystem::path(target.path)};
    file.Write(bytes);
    result = CommitExport(file, target, 0);
  }
  ShowExportResult(session, result);
  return result;
}

void NoteChartCopied(Session& session, ChartCopy what, std::string_view caption) {
  session.view.statusLine = ChartCopiedText(what, caption);
}

}  // namespace vantrel::cmd
