#include "export/hrd_csv_export.h"

#include "export/orbit_set_csv.h"

namespace vantrel {

bool MnuWriteHRDCSVFile(Session& session, const std::filesystem::path& folder, std::optional<int> setNumber) {
  const int number = setNumber.value_or(session.view.HScroll3.value());
  if (!CheckOrbitSetNumber(session.host, "HRD", number)) return false;
  const std::string text =
      OrbitSetCsvText("Sun PX; Sun PY; Sun MY; Sun PZ; Sun MZ; Total Panel Curr; Battery Volt",
                      session.store.Hrd(number).samples, session.host.DecimalSeparator());
  return WriteOrbitSetFile(session.host, folder / kHrdCsvFileName, text);
}

}  // namespace vantrel
