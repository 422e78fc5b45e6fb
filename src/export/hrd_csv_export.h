#pragma once
// "Write HRD CSV File": the HRD set chosen by HScroll3 as vantrel2_hrd.csv.
#include <filesystem>
#include <optional>

#include "state/session.h"

namespace vantrel {

inline constexpr const char* kHrdCsvFileName = "vantrel2_hrd.csv";

// Writes the set numbered setNumber (by default the position of HScroll3) into folder (the working directory
// when empty), replacing an earlier file. Writes no status line; a set number
// outside 1..100 or a failed write shows a message and writes nothing.
// Returns whether the file was written.
bool MnuWriteHRDCSVFile(Session& session, const std::filesystem::path& folder = {}, std::optional<int> setNumber = {});

}  // namespace vantrel
