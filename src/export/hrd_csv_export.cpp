/*
 * Writes the chosen HRD set as semicolon-separated CSV text under kHrdCsvFileName, with kHeader as
 * its first line.
 */
#include "export/hrd_csv_export.h"

#include "export/orbit_set_csv.h"

namespace vantrel {
namespace {

constexpr std::string_view kHeader = "Sun PX; Sun PY; Sun MY; Sun PZ; Sun MZ; Total Panel Curr; Battery Volt";

}  // namespace

bool WriteHrdCsv(Session& session, const std::filesystem::path& folder, std::optional<int> setNumber,
                        std::string* status) {
  // An explicit set number wins over the selector; it is checked before the store is read, so a
  // bad number writes nothing.
  const int number = setNumber.value_or(session.view.hrdSetSelector.value());
  if (!CheckOrbitSetNumber(session.host, "HRD", number)) return false;
  const std::string text = OrbitSetCsvText(kHeader, session.store.Hrd(number).samples, session.host.DecimalSeparator());
  return WriteOrbitSetFile(session, folder, kHrdCsvFileName, kHeader, text, status);
}

}  // namespace vantrel
