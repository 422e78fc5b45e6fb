#pragma once
// Command line of vantrel-decode.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sources/batch.h"
#include "state/orbit_set_kind.h"

namespace vantrel::cli {

struct Options {
  // The reader of every file: --format, else the one the files' extensions
  // agree on; empty for files of mixed kinds, each read by its extension.
  std::optional<SourceFormat> format;
  bool raw = false;
  bool json = false;
  bool stream = false;             // --json and --csv written as the frames are decoded, in constant memory
  bool days = false;               // print the days of the loaded log files, one per line
  bool quality = false;            // print the pass quality report (as JSON Lines with --json)
  std::optional<int> show;         // print frame N as the frame view shows it
  std::optional<std::string> day;  // run the day filter with this day text after loading
  bool csv = false;                // write the telemetry CSV beside the last input
  std::optional<int> tlm;          // show frame N, then write the report beside the last input
  // By KindIndex: write set N of the kind to its CSV file (--wod N, --hrd N).
  std::array<std::optional<int>, kOrbitSetKinds.size()> sets;
  // Print the statistics of these channels (--stats SLOT,...), over the range
  // from --from to --to where given.
  std::vector<int> stats;
  std::optional<std::string> from;
  std::optional<std::string> to;
  std::vector<std::string> files;
  // Follow the one FILE while it is written (--follow), ending after this many
  // seconds without new data when given (--follow-idle).
  bool follow = false;
  std::optional<double> followIdle;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;     // set when options is empty
  bool version = false;  // --version asked for (no options, no error)
};

ParseResult ParseOptions(int argc, char** argv);
// Empty when --show and --tlm name loaded frames and --wod and --hrd loaded
// sets; otherwise the refusal, naming how many the loaded files hold.
std::string CheckNumbers(const Options& options, const TelemetryStore& store);
extern const char* const kUsage;
// The hint printed after a usage error.
extern const char* const kUsageHint;

}  // namespace vantrel::cli
