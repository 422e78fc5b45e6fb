/*
 * Turns the decoder's command-line arguments into AppOptions: help, version, an error with its
 * message, a chart job, or plain options carrying the files. ParseAppOptions walks the arguments
 * once, giving each value-taking option the next argument and collecting everything else as files.
 * It notes options that only the chart takes and keeps the first unknown option for later. After
 * the loop, chart mode goes through CheckChart, which makes sure an output is asked for, fits the
 * slot, and names no other output and no input file. Without --chart, a chart-only option is an
 * error, and an unknown option is refused only when the caller passes Refuse.
 */
#include "app/app_options.h"

#include <charconv>
#include <filesystem>

#include "commands/commands.h"
#include "state/channel_catalogue.h"
#include "state/orbit_set_kind.h"
#include "state/slots.h"

namespace vantrel::app {

// This text only describes the options; ParseAppOptions and CheckChart hold the rules that are
// actually enforced, so both must change together.
const char* const kAppUsage =
    "usage: vantrel-decoder [FILE...]\n"
    "       vantrel-decoder --chart SLOT[,SLOT...] [--png OUT] [--svg OUT] [--group-png OUT]\n"
    "                       [--size WxH] [--style bars|lines] [--set N] [--x time|record]\n"
    "                       [--from T] [--to T] [--stats] FILE...\n"
    "  Opens the window and loads FILE... as one batch, each file with the reader\n"
    "  its extension picks (.log, .csv, else binary); a log or binary file empties\n"
    "  the store first, and SatNOGS files add to what the other files loaded.\n"
    "  --chart SLOT    instead of the window: load FILE..., choose the channel of\n"
    "                  slot SLOT and write its chart as a PNG image, titled with\n"
    "                  the chart's caption. Slots: 0..57 the real-time channels\n"
    "                  (numbered as vantrel-decode --show lists them), 60..73 WOD,\n"
    "                  85..91 HRD\n"
    "                  Several slots of one range (0..57, or the channels of one\n"
    "                  kind of set) are overlaid on one chart\n"
    "  --png OUT       the channel's chart\n"
    "  --svg OUT       the channel's chart as SVG\n"
    "  --group-png OUT the group chart of a WOD or HRD slot (60..70, 85..89)\n"
    "  --size WxH      size of each image in pixels (default 800x300)\n"
    "  --style S       bars or lines (default: bars, as the window starts)\n"
    "  --set N         the WOD or HRD set shown (default 1)\n"
    "  --x A           the x axis: time (where every record has one) or record (default)\n"
    "  --from T, --to T  the range drawn: hh:mm:ss (from the first record on) or\n"
    "                  YYYY-MM-DD hh:mm:ss on the time axis, record numbers otherwise\n"
    "  --stats         print the statistics of the range, a line per channel: name,\n"
    "                  unit, min, time of min, max, time of max, mean (tab separated)\n"
    "  --version       print the version line\n"
    "  Exit status of --chart: 0 written, 1 a file could not be read or written,\n"
    "  2 wrong usage.\n";

const char* const kAppUsageHint = "try 'vantrel-decoder --help'";

namespace {

// Inclusive bounds for each side of --size.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 4000;

// Accepts only text that is one whole int: "12" gives 12, while "", "12a" and " 12" give no value.
// A leading minus is read, so "-5" gives -5 and is left to the callers' range checks.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits at the first 'x', so "800x300" gives width 800 and height 300, while "800x300x2" fails
// because "300x2" is not a whole number. chart is changed only when both sides lie within
// kMinSide..kMaxSide.
bool ParseSize(const std::string& text, ChartOptions& chart) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const std::optional<int> w = ParseInt(std::string_view(text).substr(0, x));
  const std::optional<int> h = ParseInt(std::string_view(text).substr(x + 1));
  auto fits = [](std::optional<int> n) { return n && *n >= kMinSide && *n <= kMaxSide; };
  if (!fits(w) || !fits(h)) return false;
  chart.width = *w;
  chart.height = *h;
  return true;
}

// The same file for the purpose of writing one over the other.
bool SamePath(const std::string& a, const std::string& b) {
  // Makes each name absolute and resolves the part of the path that exists, so "./a.png" and
  // "a.png" compare equal, and so does a link to the file. When a step fails, the lexically
  // normalised form is compared instead.
  auto resolved = [](const std::string& p) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(p, ec);
    if (ec) return std::filesystem::path(p).lexically_normal();
    const auto canonical = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
  };
  return resolved(a) == resolved(b);
}

AppOptions Error(std::string text) {
  AppOptions result;
  result.mode = AppOptions::Mode::Error;
  result.error = std::move(text);
  return result;
}

// The checks of a complete chart command line.
AppOptions CheckChart(ChartOptions chart) {
  // The checks run in this order, and the first one that fails supplies the message.
  if (!chart.png && !chart.svg && !chart.groupPng && !chart.stats)
    return Error("--chart needs --png OUT, --svg OUT, --group-png OUT or --stats");
  if (chart.groupPng && !HasGroupChart(chart.slot))
    return Error("--group-png goes with the slot of a WOD or HRD group (60..70, 85..89)");
  if (chart.set && !KindOfSlot(chart.slot)) return Error("--set goes with a WOD or HRD slot (60..73, 85..91)");
  // Each pair of the three outputs is compared once, and absent outputs are skipped.
  const std::optional<std::string> outputs[] = {chart.png, chart.svg, chart.groupPng};
  for (std::size_t a = 0; a < std::size(outputs); ++a)
    for (std::size_t b = a + 1; b < std::size(outputs); ++b)
      if (outputs[a] && outputs[b] && SamePath(*outputs[a], *outputs[b]))
        return Error("--png, --svg and --group-png name the same file");
  // The input list is checked only after the outputs, so a command line with no files and clashing
  // outputs reports the clash.
  if (chart.files.empty()) return Error("no input file");
  for (const std::string& file : chart.files)
    for (const std::optional<std::string>& out : outputs)
      if (out && SamePath(*out, file)) return Error("the image would replace the input file " + file);
  chart.format = cmd::FormatFromExtensions(chart.files);  // empty: each file's extension picks its reader
  AppOptions result;
  result.mode = AppOptions::Mode::Chart;
  result.chart = std::move(chart);
  return result;
}

}  // namespace

// True only for a slot that belongs to a kind of set and has a group within that kind.
bool HasGroupChart(int slot) {
  const OrbitSetKind* kind = KindOfSlot(slot);
  return kind && GroupOfSlot(*kind, slot);
}

AppOptions ParseAppOptions(const std::vector<std::string>& args, ForeignOptions foreign) {
  ChartOptions chart;
  bool chartMode = false;
  bool chartOnly = false;  // an option that only the chart mode takes
  std::string unknown;     // the first option nobody here knows
  std::vector<std::string> files;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value whatever it looks like, so "--png --svg" names
    // a file "--svg". At the end of args it returns false and leaves i unchanged.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // A lone "-" counts as a file, as do every word that does not start with '-' and every
    // argument after "--".
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "--help" || arg == "-h") {
      // Help and version return at once, so later arguments are never read, but an error from an
      // earlier option is returned first.
      AppOptions help;
      help.mode = AppOptions::Mode::Help;
      return help;
    } else if (arg == "--version") {
      AppOptions version;
      version.mode = AppOptions::Mode::Version;
      return version;
    } else if (arg == "--chart") {
      const std::string ranges(kChannelSlotRanges);
      const std::string error = "--chart takes the slot numbers of channels (" + ranges + "), e.g. 5 or 37,38";
      if (!value(v)) return Error(error);
      const std::optional<std::vector<int>> slots = ParseSlotList(v);
      if (!slots) return Error(error);
      // Rows of the window without a channel (58, 59, 74..84, 92, 93) have nothing to draw.
      for (const int slot : *slots)
        if (!IsChannelSlot(slot))
          return Error("--chart: slot " + std::to_string(slot) + " has no channel; channels are " + ranges);
      // The first slot picks the chart and any further ones are overlaid on it; a later --chart
      // replaces both.
      chart.slot = slots->front();
      chart.overlaid.assign(slots->begin() + 1, slots->end());
      chartMode = true;
    } else if (arg == "--png" || arg == "--svg" || arg == "--group-png") {
      if (!value(v) || v.empty()) return Error(arg + " takes a file name");
      (arg == "--png" ? chart.png : arg == "--svg" ? chart.svg : chart.groupPng) = v;
      chartOnly = true;
    } else if (arg == "--x") {
      if (!value(v) || (v != "time" && v != "record")) return Error("--x takes time or record");
      chart.timeAxis = v == "time";
      chartOnly = true;
    } else if (arg == "--from" || arg == "--to") {
      if (!value(v) || v.empty()) return Error(arg + " takes a time or a record number");
      (arg == "--from" ? chart.from : chart.to) = v;
      chartOnly = true;
    } else if (arg == "--stats") {
      chart.stats = true;
      chartOnly = true;
    } else if (arg == "--size") {
      if (!value(v) || !ParseSize(v, chart))
        return Error("--size takes WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                     std::to_string(kMaxSide));
      chartOnly = true;
    } else if (arg == "--style") {
      if (!value(v) || (v != "bars" && v != "lines")) return Error("--style takes bars or lines");
      chart.bars = v == "bars";
      chartOnly = true;
    } else if (arg == "--set") {
      // The parsed value is stored inside the condition; text that is not a number, or a number
      // below 1, is refused.
      if (!value(v) || !(chart.set = ParseInt(v)) || *chart.set < 1) return Error("--set takes a set number from 1");
      chartOnly = true;
    } else if (unknown.empty()) {
      // Only the first unknown option is kept; later ones pass without notice.
      unknown = arg;
    }
  }
  if (chartMode) {
    // In chart mode an unknown option is always an error, whatever foreign says.
    if (!unknown.empty()) return Error("unknown option " + unknown);
    chart.files = std::move(files);
    return CheckChart(std::move(chart));
  }
  if (chartOnly)
    return Error("--png, --svg, --group-png, --size, --style, --set, --x, --from, --to and --stats go with --chart");
  // With any setting other than Refuse, unknown options are dropped and the files are still
  // returned, with the mode left at its default.
  if (!unknown.empty() && foreign == ForeignOptions::Refuse) return Error("unknown option " + unknown);
  AppOptions window;
  window.files = std::move(files);
  return window;
}

}  // namespace vantrel::app
