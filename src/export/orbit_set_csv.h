#pragma once
// "Write WOD CSV File" and "Write HRD CSV File": one set of the kind as the
// kind's CSV file (vantrel2_wod.csv, vantrel2_hrd.csv).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "export/export_name.h"
#include "export/export_result.h"
#include "state/host.h"
#include "state/orbit_sets.h"
#include "state/session.h"

namespace vantrel {

// "there is no WOD set N; the loaded files hold M WOD sets" ("1 WOD set",
// "no WOD sets")
std::string NoSuchSetText(const OrbitSetKind& kind, int number, int held);

// "; rows 81 to 95 hold no received data (chunk type 9 missing)": the data
// rows (sample numbers) that read bits of the chunks in missing, as a note
// after the status text of the export; empty when missing is 0.
std::string NoReceivedDataNote(const OrbitSetKind& kind, std::uint16_t missing);

// The kind's header line, then one line per sample with the channels'
// general number texts joined by ";"; CR LF after every line.
std::string OrbitSetCsvText(const OrbitSetKind& kind, const OrbitSetView<const double>& set,
                            std::string_view decimalSeparator);

// The file the plain export of a set writes into folder: kind.csvFileName,
// or the next usable name of export_name.h.
ExportTarget PlainOrbitSetTarget(const Session& session, const OrbitSetKind& kind, const std::filesystem::path& folder);

// Writes the set numbered setNumber (by default the position of the kind's
// selector) as kind.csvFileName into folder (the working directory when
// empty), whole or not at all, replacing an earlier file of this export. A
// file of that name that this export did not write (no such header) is kept,
// and the set goes to the next usable name of export_name.h instead
// (vantrel2_wod-export.csv, vantrel2_wod-export-2.csv, ...), which the result
// names. A set the store does not hold is refused (NoSuchSet); either refusal
// writes nothing. A failure names folder / kind.csvFileName (or chosenFile)
// as the file not written. With chosenFile, the file goes to that name from a
// save dialog instead of folder (ChosenExportTarget). Returns what was done.
ExportResult WriteOrbitSetCsv(Session& session, const OrbitSetKind& kind, const std::filesystem::path& folder = {},
                              std::optional<int> setNumber = {}, const std::filesystem::path& chosenFile = {});

}  // namespace vantrel
