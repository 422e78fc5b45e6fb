#include "app/app_options.h"

#include <charconv>
#include <filesystem>

#include "commands/commands.h"
#include "state/channel_catalogue.h"

namespace vantrel::app {

const char* const kAppUsage =
    "usage: vantrel-decoder [FILE...]\n"
    "       vantrel-decoder --chart SLOT [--png OUT] [--group-png OUT] [--size WxH]\n"
    "                       [--style bars|lines] [--set N] FILE...\n"
    "  Opens the window and loads FILE... as one batch, the reader chosen by the\n"
    "  extension (.log, .csv, else binary).\n"
    "  --chart SLOT    instead of the window: load FILE..., choose the channel of\n"
    "                  slot SLOT and write its chart as a PNG image, titled with\n"
    "                  the chart's caption. Slots: 0..59 the real-time channels\n"
    "                  (numbered as vantrel-decode --show lists them), 60..84 WOD,\n"
    "                  85..93 HRD\n"
    "  --png OUT       the channel's chart\n"
    "  --group-png OUT the group chart of a WOD or HRD slot (60..70, 85..89)\n"
    "  --size WxH      size of each image in pixels (default 800x300)\n"
    "  --style S       bars or lines (default: bars, as the window starts)\n"
    "  --set N         the WOD or HRD set shown (default 1)\n"
    "  --version       print the version line\n"
    "  Exit status of --chart: 0 written, 1 a file could not be read or written,\n"
    "  2 wrong usage.\n";

const char* const kAppUsageHint = "try 'vantrel-decoder --help'";

namespace {

constexpr int kMinSide = 100;
constexpr int kMaxSide = 4000;

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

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
  if (!chart.png && !chart.groupPng) return Error("--chart needs --png OUT or --group-png OUT");
  if (chart.groupPng && !HasGroupChart(chart.slot))
    return Error("--group-png goes with the slot of a WOD or HRD group (60..70, 85..89)");
  if (chart.set && chart.slot < kFirstWodSlot) return Error("--set goes with a WOD or HRD slot (60..93)");
  if (chart.png && chart.groupPng && SamePath(*chart.png, *chart.groupPng))
    return Error("--png and --group-png name the same file");
  if (chart.files.empty()) return Error("no input file");
  for (const std::string& file : chart.files)
    for (const std::optional<std::string>& out : {chart.png, chart.groupPng})
      if (out && SamePath(*out, file)) return Error("the image would replace the input file " + file);
  const std::optional<SourceFormat> format = cmd::FormatFromExtensions(chart.files);
  if (!format) return Error("the files are of different kinds (.log, .csv, binary); give files of one kind");
  chart.format = *format;
  AppOptions result;
  result.mode = AppOptions::Mode::Chart;
  result.chart = std::move(chart);
  return result;
}

}  // namespace

bool HasGroupChart(int slot) {
  return (slot >= kFirstWodSlot && slot <= kFirstWodSlot + 10) || (slot >= kFirstHrdSlot && slot <= kFirstHrdSlot + 4);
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
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "--help" || arg == "-h") {
      AppOptions help;
      help.mode = AppOptions::Mode::Help;
      return help;
    } else if (arg == "--version") {
      AppOptions version;
      version.mode = AppOptions::Mode::Version;
      return version;
    } else if (arg == "--chart") {
      std::optional<int> slot;
      if (!value(v) || !(slot = ParseInt(v)) || *slot < 0 || *slot >= kChannelSlots)
        return Error("--chart takes a slot number from 0 to " + std::to_string(kChannelSlots - 1));
      chart.slot = *slot;
      chartMode = true;
    } else if (arg == "--png" || arg == "--group-png") {
      if (!value(v) || v.empty()) return Error(arg + " takes a file name");
      (arg == "--png" ? chart.png : chart.groupPng) = v;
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
      if (!value(v) || !(chart.set = ParseInt(v)) || *chart.set < 1) return Error("--set takes a set number from 1");
      chartOnly = true;
    } else if (unknown.empty()) {
      unknown = arg;
    }
  }
  if (chartMode) {
    if (!unknown.empty()) return Error("unknown option " + unknown);
    chart.files = std::move(files);
    return CheckChart(std::move(chart));
  }
  if (chartOnly) return Error("--png, --group-png, --size, --style and --set go with --chart");
  if (!unknown.empty() && foreign == ForeignOptions::Refuse) return Error("unknown option " + unknown);
  AppOptions window;
  window.files = std::move(files);
  return window;
}

}  // namespace vantrel::app
