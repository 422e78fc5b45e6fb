#pragma once
// "Write HRD CSV File": the HRD set chosen by hrdSetSelector as vantrel2_hrd.csv.
#include <filesystem>
#include <optional>
#include <string>

#include "state/session.h"

namespace vantrel {

inline constexpr const char* kHrdCsvFileName = "vantrel2_hrd.csv";

// Writes the set numbered setNumber (by default the position of
// hrdSetSelector) into folder (the working directory
// when empty), replacing an earlier file of this export. A file of that name
// that this export did not write is kept, the set goes to vantrel2_hrd-export.csv
// (or -export-2.csv, ...) and the status line says so; otherwise it
// writes no status line. A set number outside 1..100 or a failed write shows
// a message and writes nothing. status, when given, receives the result text
// ("<file> has been written"). Returns whether the file was written.
bool WriteHrdCsv(Session& session, const std::filesystem::path& folder = {}, std::optional<int> setNumber = {},
                        std::string* status = nullptr);

}  // namespace vantrel
