#pragma once
// "Write WOD CSV File": the WOD set chosen by HScroll2 as vantrel2_wod.csv.
#include <filesystem>

#include "state/session.h"

namespace vantrel {

inline constexpr const char* kWodCsvFileName = "vantrel2_wod.csv";

// Writes the set numbered HScroll2.value into folder (the working directory
// when empty), replacing an earlier file. Writes no status line; a set number
// outside 1..100 or a failed write shows a message and writes nothing.
// Returns whether the file was written.
bool MnuWriteWODCSV(Session& session, const std::filesystem::path& folder = {});

}  // namespace vantrel
