#pragma once
// "Write WOD CSV File": the WOD set chosen by wodSetSelector as vantrel2_wod.csv.
#include <filesystem>
#include <optional>
#include <string>

#include "state/session.h"

namespace vantrel {

inline constexpr const char* kWodCsvFileName = "vantrel2_wod.csv";

// Writes the set numbered setNumber (by default the position of
// wodSetSelector) into folder (the working directory
// when empty), replacing an earlier file of this export. A file of that name
// that this export did not write is kept, the set goes to vantrel2_wod-export.csv
// (or -export-2.csv, ...) and the status line says so; otherwise it
// writes no status line. A set number outside 1..100 or a failed write shows
// a message and writes nothing. status, when given, receives the result text
// ("<file> has been written"). Returns whether the file was written.
bool WriteWodCsv(Session& session, const std::filesystem::path& folder = {}, std::optional<int> setNumber = {},
                        std::string* status = nullptr);

}  // namespace vantrel
