#include "export/orbit_set_csv.h"

#include "export/export_name.h"
#include "state/output_file.h"
#include "state/telemetry_store.h"

namespace vantrel {

bool CheckOrbitSetNumber(Host& host, std::string_view kind, int number) {
  const int capacity = kind == "WOD" ? kMaxWodSets : kMaxHrdSets;
  if (number >= 1 && number <= capacity) return true;
  host.ShowMessage("There is no " + std::string(kind) + " set " + std::to_string(number) + ": sets are numbered 1 to " +
                       std::to_string(capacity) + ". Nothing has been written.",
                   "Write Error", MessageIcon::Critical);
  return false;
}

bool WriteOrbitSetFile(Session& session, const std::filesystem::path& folder, std::string_view fileName,
                       std::string_view header, std::string_view text, std::string* status) {
  const std::filesystem::path name(fileName);
  const std::string stem = (folder / name.stem()).string();
  const std::string extension = name.extension().string();
  std::vector<std::string> inputs = session.view.batchPaths;
  if (!session.currentPath.empty()) inputs.push_back(session.currentPath);
  const ExportTarget target = ChooseExportTarget(stem, "export", extension, header, inputs);
  if (target.path.empty()) {
    ShowWriteError(session.host, folder / name, NoFreeNameText(stem, "export", extension));
    return false;
  }
  OutputFile file(target.path);
  file.Write(text);
  if (!file.Commit()) {
    ShowWriteError(session.host, target.path, file.error());
    return false;
  }
  if (!target.kept.empty()) session.view.statusLine = WrittenText(target);
  if (status) *status = WrittenText(target);
  return true;
}

}  // namespace vantrel
