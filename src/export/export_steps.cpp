#include "export/export_steps.h"

namespace vantrel {

bool HasInputFile(Session& session) {
  if (!session.currentPath.empty()) return true;
  session.view.statusLine = "no input file";
  return false;
}

std::vector<std::string> ExportInputs(const Session& session) {
  std::vector<std::string> inputs = session.view.batchPaths;
  if (!session.currentPath.empty()) inputs.push_back(session.currentPath);
  return inputs;
}

ExportTarget TargetOf(const Session& session, std::string_view what, std::string_view extension,
                      std::string_view firstLine, std::string_view chosen) {
  const std::vector<std::string> inputs = ExportInputs(session);
  if (!chosen.empty()) return ChosenExportTarget(chosen, what, firstLine, inputs);
  return ChooseExportTarget(ExportStem(session.currentPath), what, extension, firstLine, inputs);
}

bool RefuseWithoutName(Session& session, std::string_view what, std::string_view extension, std::string_view chosen) {
  const ChosenName name =
      chosen.empty() ? ChosenName{ExportStem(session.currentPath), std::string(extension)} : SplitChosenName(chosen);
  const std::string path = name.stem + name.extension;
  session.view.statusLine = path + " could not be written";
  ShowWriteError(session.host, path, NoFreeNameText(name.stem, what, name.extension));
  return false;
}

bool CommitExport(Session& session, OutputFile& file, const ExportTarget& target) {
  if (!file.Commit()) {
    session.view.statusLine = target.path + " could not be written";
    ShowWriteError(session.host, target.path, file.error());
    return false;
  }
  session.view.statusLine = WrittenText(target);
  return true;
}

}  // namespace vantrel
