#pragma once
// Names of the files written beside the loaded input.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The input path with its file name cut at the first "." and the extension
// appended: /data/rx.old/pass1.log -> /data/rx.old/pass1.csv, pass1.2014.log
// -> pass1.csv, pass1 -> pass1.csv. Dots in folder names do not count, and
// leading dots belong to the name of a hidden file (.pass1.log -> .pass1.csv).
std::string ExportFileName(std::string_view inputPath, std::string_view extension);

// ExportFileName, unless that names one of the inputs (a SatNOGS input
// pass1.csv); then the name says what the file holds: pass1-<what><extension>.
std::string ExportFileNameBeside(std::string_view inputPath, const std::vector<std::string>& inputs,
                                 std::string_view what, std::string_view extension);

}  // namespace vantrel
