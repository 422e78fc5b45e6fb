#pragma once
// "Write WOD CSV File": the WOD set chosen by HScroll2 as vantrel2_wod.csv.
#include <filesystem>
#include <optional>

#include "state/session.h"

namespace vantrel {

inline constexpr const char* kWodCsvFileName = "vantrel2_wod.csv";

// Writes the set numbered setNumber (by default the position of HScroll2) into folder (the working directory
// when empty), replacing an earlier file. Writes no status line; a set number
// outside 1..100 or a failed write shows a message and writes nothing.
// Returns whether the file was written.
bool MnuWriteWODCSV(Session& session, const std::filesystem::path& folder = {}, std::optional<int> setNumber = {});

}  // namespace vantrel
