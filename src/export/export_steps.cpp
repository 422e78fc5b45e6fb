#include "export/export_steps.h"

namespace vantrel {

bool HasInputFile(Session& session) {
  if (!session.currentPath.empty()) return true;
  session.view.Text4 = "no input file";
  return false;
}

bool CommitExport(Session& session, OutputFile& file, const std::string& name) {
  if (!file.Commit()) {
    session.view.Text4 = name + " could not be written";
    ShowWriteError(session.host, name, file.error());
    return false;
  }
  session.view.Text4 = name + " has been written";
  return true;
}

}  // namespace vantrel
