#pragma once
// The pass quality report as `vantrel-decode --quality` prints it: a block
// of text per file and one for all files, or with --json a JSON object per
// block, one a line (JsonLinesWriter::Quality).
#include <cstdio>

#include "state/pass_quality_report.h"

namespace vantrel::cli {

void WriteQuality(std::FILE* out, const PassQualityReport& report, bool json);

}  // namespace vantrel::cli
