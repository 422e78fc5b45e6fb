#include "export/orbit_set_csv.h"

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

bool WriteOrbitSetFile(Host& host, const std::filesystem::path& path, std::string_view text) {
  OutputFile file(path);
  file.Write(text);
  if (file.Commit()) return true;
  ShowWriteError(host, path, file.error());
  return false;
}

}  // namespace vantrel
