#include "export/export_steps.h"

namespace vantrel {

bool HasInputFile(Session& session) {
  if (!session.currentPath.empty()) return true;
  session.view.statusLine = "no input file";
  return false;
}

ExportTarget TargetBesideInput(const Session& session, std::string_view what, std::string_view extension,
                               std::string_view firstLine) {
  std::vector<std::string> inputs = session.view.batchPaths;
  inputs.push_back(session.currentPath);
  return ChooseExportTarget(ExportStem(session.currentPath), what, extension, firstLine, inputs);
}

bool RefuseWithoutName(Session& session, std::string_view what, std::string_view extension) {
  const std::string stem = ExportStem(session.currentPath);
  const std::string name = stem + std::string(extension);
  session.view.statusLine = name + " could not be written";
  ShowWriteError(session.host, name, NoFreeNameText(stem, what, extension));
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
