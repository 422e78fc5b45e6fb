#pragma once
// The recording formats the program reads, in one table: what the CLI calls
// each, the extensions that pick it, the open dialog's filter, its reader,
// whether it can be followed or read for raw values, and what a file without
// telemetry and the refusals of what the format cannot do say.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/session.h"
#include "state/source_format.h"

namespace vantrel {

class IncrementalSource;

// SatNOGS exports are read from their last line up: a line appended at their
// end would not be the newest record.
inline constexpr std::string_view kSatnogsNotFollowedText =
    "SatNOGS files are exports of finished passes, read oldest line (the file's last) first: a line appended at "
    "their end would not be the newest record, so they cannot be followed.";
// What raw values of a file without second-satellite frames say.
inline constexpr std::string_view kNoRawTelemetryText = "no Vantrel-2 telemetry found";
// Why raw values are refused when nothing is loaded.
inline constexpr std::string_view kNothingLoadedText =
    "Nothing is loaded: raw values are read from the frames of the last file loaded.";

struct RecordingFormat {
  SourceFormat format;
  std::string_view name;                         // "binary", "log", "satnogs" (the CLI's --format)
  std::span<const std::string_view> extensions;  // lower case, with the dot; none: the fallback
  std::string_view dialogFilter;                 // "Caption (*.ext)|*.ext|..." pairs
  bool (*load)(Session&, const std::string&);    // reads one file of a batch
  std::string_view noTelemetryText;              // shown when a file holds no record
  bool resetsStore;                              // a batch of this format starts from an empty store
  bool hasDays;                                  // the day filter picks days of its lines
  // Its reading as it grows, for following; none: it cannot be followed, and
  // notFollowedText says why.
  std::unique_ptr<IncrementalSource> (*openSource)(Session&, const std::string& path, bool following);
  std::string_view notFollowedText;
  // Its frames in frameBytes, in the order its load reads them, for raw
  // values; none: it holds no frames, and the file's name followed by
  // noRawValuesText says so.
  void (*readFrames)(Session&, const std::string& path, const std::function<void()>& step);
  std::string_view noRawValuesText;
  std::string_view addsInRawModeText;  // a batch that adds to the store while raw values are shown
};

std::span<const RecordingFormat> RecordingFormats();
// The file dialog's filter of "Follow recording": the formats that can be
// followed together, then each alone (its own filter's first pair), then all
// files.
std::string FollowDialogFilter();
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
