#pragma once
// Command line of vantrel-decoder: the window (with files to load), its
// version line and usage text, or a chart drawn to PNG without a window.
#include <optional>
#include <string>
#include <vector>

#include "sources/batch.h"

namespace vantrel::app {

// What the chart mode draws: the chart of one channel slot (or of several,
// overlaid) after loading the files, and for a slot of a WOD or HRD group
// also that group's chart; or the statistics of the chart's range.
struct ChartOptions {
  int slot = 0;                         // the first channel
  std::vector<int> overlaid;            // the channels drawn with it
  std::optional<std::string> png;       // the channel chart
  std::optional<std::string> svg;       // the channel chart as SVG
  std::optional<std::string> groupPng;  // the group chart (WOD or HRD slots of a group)
  bool timeAxis = false;                // --x time: over the records' times
  std::optional<std::string> from;      // the range drawn and counted
  std::optional<std::string> to;
  bool stats = false;  // print the statistics of the range
  int width = 800;
  int height = 300;
  std::optional<bool> bars;            // the chart style; by default the window's
  std::optional<int> set;              // the WOD or HRD set shown; by default the first
  std::optional<SourceFormat> format;  // the files' one reader; empty: each file's by its extension
  std::vector<std::string> files;
};

struct AppOptions {
  enum class Mode { Window, Chart, Version, Help, Error };
  Mode mode = Mode::Window;
  ChartOptions chart;              // Mode::Chart
  std::vector<std::string> files;  // Mode::Window: the recordings to load
  std::string error;               // Mode::Error
};

// How arguments that are no option of ours are taken.
enum class ForeignOptions {
  Ignore,  // before the toolkit has taken its own (-style, -platform, ...) out
  Refuse,  // after that: an unknown option is a usage error
};

// args without the program name. The chart mode refuses every option it
// does not know; the window mode leaves them to foreign.
AppOptions ParseAppOptions(const std::vector<std::string>& args, ForeignOptions foreign);

// The slots whose chart comes with a group chart: 60..70 (WOD) and 85..89 (HRD).
bool HasGroupChart(int slot);

extern const char* const kAppUsage;
extern const char* const kAppUsageHint;

}  // namespace vantrel::app
