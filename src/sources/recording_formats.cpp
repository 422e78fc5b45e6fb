/*
 * Holds the one table of the three recording formats and answers lookups from it: by format, by
 * CLI name, by a file's extension, and over a batch of paths. Each lookup walks the table in
 * order, so the table's order is the order of names in KindsText, and its first entry is what
 * FormatOf falls back to.
 */
#include "sources/recording_formats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "sources/binary_reader.h"
#include "sources/log_reader.h"
#include "sources/satnogs_reader.h"

namespace vantrel {
namespace {

constexpr std::string_view kNoFirstSatellite = "no Vantrel-1 telemetry found";
constexpr std::array<std::string_view, 1> kLogExtensions = {".log"};
constexpr std::array<std::string_view, 1> kSatnogsExtensions = {".csv"};

// SatNOGS exports are added to what is loaded; the other formats replace it.
const std::array<RecordingFormat, 3> kFormats = {{
    {SourceFormat::Binary,
     "binary",
     {},
     "Bin Files (*.vantrelbin)|*.vantrelbin|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
     LoadBinaryFile,
     kNoFirstSatellite,
     true,
     false,
     OpenBinarySource,
     {},
     ReadBinaryFrames,
     {},
     {}},
    {SourceFormat::Log,
     "log",
     kLogExtensions,
     "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
     LoadLogFile,
     kNoFirstSatellite,
     true,
     true,
     OpenLogSource,
     {},
     nullptr,
     " is a decoder log: it holds decoded values, not frames, so it has no raw values. They are read from binary and "
     "SatNOGS files.",
     {}},
    {SourceFormat::Satnogs,
     "satnogs",
     kSatnogsExtensions,
     "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*",
     LoadSatnogsFile,
     kNoFirstSatellite,
     false,
     false,
     nullptr,
     kSatnogsNotFollowedText,
     ReadSatnogsFrames,
     {},
     "Raw values are shown: the frames of SatNOGS files are added to decoded frames only. Open a binary or log file "
     "first; nothing changed."},
}};

}  // namespace

std::span<const RecordingFormat> RecordingFormats() { return kFormats; }

std::string FollowDialogFilter() {
  std::string captions, patterns, own;
  for (const RecordingFormat& f : kFormats) {
    // Only formats with an openSource can be followed: binary and log here, since satnogs has
    // none.
    if (!f.openSource) continue;
    const std::string_view filter = f.dialogFilter;
    const std::size_t bar = filter.find('|');
    const std::size_t end = filter.find('|', bar + 1);
    // The first pair's pattern lies between the first and second bars, "*.log" for the log filter;
    // own keeps that whole pair with a trailing bar.
    const std::string_view pattern = filter.substr(bar + 1, end - bar - 1);
    captions.append(captions.empty() ? "" : " ").append(pattern);
    patterns.append(patterns.empty() ? "" : ";").append(pattern);
    own.append(filter.substr(0, end)).append("|");
  }
  // For the table above this gives "Recordings (*.vantrelbin *.log)|*.vantrelbin;*.log|Bin Files
  // (*.vantrelbin)|*.vantrelbin|Log Files (*.log)|*.log|All Files (*.*)|*.*".
  return "Recordings (" + captions + ")|" + patterns + "|" + own + "All Files (*.*)|*.*";
}

const RecordingFormat& FormatOf(SourceFormat format) {
  for (const RecordingFormat& f : kFormats)
    if (f.format == format) return f;
  // An unmatched format gets the binary entry, the table's first.
  return kFormats.front();
}

std::optional<SourceFormat> FormatNamed(std::string_view name) {
  for (const RecordingFormat& f : kFormats)
    if (f.name == name) return f.format;
  return std::nullopt;
}

SourceFormat FormatOfPath(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  // Lowered so ".LOG" matches ".log"; taking unsigned char keeps tolower defined for bytes above
  // 127.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const RecordingFormat& f : kFormats)
    if (std::find(f.extensions.begin(), f.extensions.end(), ext) != f.extensions.end()) return f.format;
  // Binary lists no extensions, so it is reached only here, as the fallback, for .vantrelbin, .txt
  // or no extension alike.
  return SourceFormat::Binary;
}

std::optional<SourceFormat> FormatOfPaths(const std::vector<std::string>& paths) {
  std::optional<SourceFormat> format;
  for (const std::string& path : paths) {
    const SourceFormat f = FormatOfPath(path);
    // Example: a.log and b.LOG give Log; a.log and b.csv give empty at the second path; no paths
    // give empty too.
    if (format && *format != f) return std::nullopt;
    format = f;
  }
  return format;
}

SourceFormat ReaderOf(std::optional<SourceFormat> format, const std::string& path) {
  return format ? *format : FormatOfPath(path);
}

std::string KindsText(std::optional<SourceFormat> format, const std::vector<std::string>& paths) {
  std::string text;
  for (const RecordingFormat& f : kFormats) {
    // With a batch format every path maps to it, so only its name appears; without one, a.log and
    // b.csv give "log, satnogs".
    const bool read = std::ranges::any_of(paths, [&](const std::string& p) { return ReaderOf(format, p) == f.format; });
    if (read) text.append(text.empty() ? "" : ", ").append(f.name);
  }
  return text;
}

}  // namespace vantrel
