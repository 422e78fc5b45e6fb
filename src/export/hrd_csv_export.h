#pragma once
// "Write HRD CSV File": the HRD set chosen by HScroll3 as vantrel2_hrd.csv.
#include <filesystem>

#include "state/session.h"

namespace vantrel {

inline constexpr const char* kHrdCsvFileName = "vantrel2_hrd.csv";

// Writes the set numbered HScroll3.value into folder (the working directory
// when empty), replacing an earlier file. Writes no status line; a set number
// outside 1..100 or a failed write shows a message and writes nothing.
// Returns whether the file was written.
bool MnuWriteHRDCSVFile(Session& session, const std::filesystem::path& folder = {});

}  // namespace vantrel
