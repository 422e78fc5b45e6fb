#pragma once
// Names of the files the exports write.
//
// An export replaces only a file that it wrote itself, recognised by the
// export's own first line (the CSV header, the report's title line, the WOD or
// HRD header) followed by CR LF. A loaded input and every other file are kept:
// a SatNOGS recording pass1.csv beside pass1.log must survive "Write CSV File".
// So each export takes the first usable name of
//   STEM EXT, STEM-WHAT EXT, STEM-WHAT-2 EXT, STEM-WHAT-3 EXT, ...
// where usable means: not a loaded input, and either nothing of that name
// exists or a regular file that begins with the export's first line. The
// telemetry CSV and the report use the input path cut at its first dot as
// STEM and "telemetry" / "report" as WHAT (pass1-telemetry.csv,
// pass1-report.tlm); the WOD and HRD files use vantrel2_wod / vantrel2_hrd and
// "export" (vantrel2_wod-export.csv). When a foreign file was passed over, the
// status text says so.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The input path with its file name cut at the first "." and the extension
// appended: /data/rx.old/pass1.log -> /data/rx.old/pass1.csv, pass1.2014.log
// -> pass1.csv, pass1 -> pass1.csv. Dots in folder names do not count, and
// leading dots belong to the name of a hidden file (.pass1.log -> .pass1.csv).
std::string ExportFileName(std::string_view inputPath, std::string_view extension);
// ExportFileName without the extension: the STEM of the exports beside an input.
std::string ExportStem(std::string_view inputPath);

struct ExportTarget {
  std::string path;  // where to write; empty when every name is taken
  std::string kept;  // the first foreign file passed over; empty when none
};

// The first usable name, by the rule above.
ExportTarget ChooseExportTarget(std::string_view stem, std::string_view what, std::string_view extension,
                                std::string_view firstLine, const std::vector<std::string>& inputs);

// A name the user chose in a save dialog, split at the last dot of its file
// name: /out/my.data.csv -> /out/my.data and .csv.
struct ChosenName {
  std::string stem, extension;
};
ChosenName SplitChosenName(std::string_view chosen);

// The target for a name the user chose in a save dialog. The dialog asked
// before it let an existing file be chosen: that consent covers a regular
// file of any content, which the export then replaces. A loaded input, or
// anything but a regular file (a folder, a link), is still kept, and the
// export takes the next usable name of the rule above, STEM-WHAT EXT, ...,
// with STEM and EXT of the chosen name.
ExportTarget ChosenExportTarget(std::string_view chosen, std::string_view what, std::string_view firstLine,
                                const std::vector<std::string>& inputs);

// Whether an export to the name chosen in a save dialog would replace a file
// this program did not write: a regular file, no loaded input, beginning
// with none of firstLines (each followed by CR LF), as the plain exports
// recognise their own files. Such a file may be a recording.
bool ReplacesForeignFile(std::string_view chosen, const std::vector<std::string>& firstLines,
                         const std::vector<std::string>& inputs);

// "<path> has been written", after "<kept> was not written by this program and
// has been kept; " when a foreign file was passed over.
std::string WrittenText(const ExportTarget& target);

// Why ChooseExportTarget found no name, for the "Write Error" message.
std::string NoFreeNameText(std::string_view stem, std::string_view what, std::string_view extension);

}  // namespace vantrel
