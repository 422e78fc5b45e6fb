#pragma once
// The recording formats the program reads, in one table: what the CLI calls
// each, the extensions that pick it, the open dialog's filter, its reader and
// what a file without telemetry says.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/session.h"
#include "state/source_format.h"

namespace vantrel {

struct RecordingFormat {
  SourceFormat format;
  std::string_view name;                         // "binary", "log", "satnogs" (the CLI's --format)
  std::span<const std::string_view> extensions;  // lower case, with the dot; none: the fallback
  std::string_view dialogFilter;                 // "Caption (*.ext)|*.ext|..." pairs
  bool (*load)(Session&, const std::string&);    // reads one file of a batch
  std::string_view noTelemetryText;              // shown when a file holds no record
  bool resetsStore;                              // a batch of this format starts from an empty store
  bool hasDays;                                  // the day filter picks days of its lines
};

std::span<const RecordingFormat> RecordingFormats();
const RecordingFormat& FormatOf(SourceFormat format);
// The format of that CLI name; empty for an unknown name.
std::optional<SourceFormat> FormatNamed(std::string_view name);
// The format a file's extension picks, letter case ignored; files with an
// extension of no format are binary recordings.
SourceFormat FormatOfPath(const std::string& path);
// The format all files' extensions pick; empty when they disagree.
std::optional<SourceFormat> FormatOfPaths(const std::vector<std::string>& paths);
// The reader of a file of a batch: the batch's one format, or when it has
// none (a batch of mixed kinds) the one the file's extension picks.
SourceFormat ReaderOf(std::optional<SourceFormat> format, const std::string& path);
// The CLI names of the readers of a batch's files, each once, in the order
// of RecordingFormats(): "log" or "log, satnogs".
std::string KindsText(std::optional<SourceFormat> format, const std::vector<std::string>& paths);

}  // namespace vantrel
