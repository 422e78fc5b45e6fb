/*
 * Writes the chosen WOD set as semicolon-separated CSV text under kWodCsvFileName, with kHeader as
 * its first line, through the same steps as the HRD export.
 */
#include "export/wod_csv_export.h"

#include "export/orbit_set_csv.h"

namespace vantrel {
namespace {

constexpr std::string_view kHeader =
    "MSETemp1;MSETemp2;MSETemp3;MSETemp4;PanelTemp PX;PanelTemp MX;PanelTemp PY;PanelTemp MY;Panel Volt 1; "
    "Panel Volt 2; Panel Volt 3; Total Panel Curr; Battery Volt; Total System Curr";

}  // namespace

bool WriteWodCsv(Session& session, const std::filesystem::path& folder, std::optional<int> setNumber,
                        std::string* status) {
  // An explicit set number wins over the selector's position.
  const int number = setNumber.value_or(session.view.wodSetSelector.value());
  // The number is checked before the store is read; on a bad number the export stops here and
  // writes nothing.
  if (!CheckOrbitSetNumber(session.host, "WOD", number)) return false;
  const std::string text = OrbitSetCsvText(kHeader, session.store.Wod(number).samples, session.host.DecimalSeparator());
  return WriteOrbitSetFile(session, folder, kWodCsvFileName, kHeader, text, status);
}

}  // namespace vantrel
