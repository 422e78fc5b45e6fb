// vantrel-gen: writes a simulated pass of both satellites as binary, decoder
// log and SatNOGS recordings.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "pass_simulator.h"
#include "recording_writers.h"
#include "utc_time.h"

namespace {

using namespace vantrel::gen;

// Printed in full to stdout on --help, and to stderr after each usage error.
constexpr const char* kUsage =
    "usage: vantrel-gen [--seed N] [--frames N] [--interval S] [--start \"YYYY-MM-DD HH:MM:SS\"]\n"
    "                   [--second-satellite-every K] [--drop R] [--duplicate R] [--corrupt R] [--reset R]\n"
    "                   [--binary PATH] [--log PATH] [--satnogs PATH]\n"
    "  --seed N                    seed of the simulation (default 1)\n"
    "  --frames N                  first-satellite frames, 1..1000000 (default 240)\n"
    "  --interval S                seconds between first-satellite frames, 1..86400 (default 15)\n"
    "  --start TIME                UTC time of the first frame (default 2026-03-14 23:30:00)\n"
    "  --second-satellite-every K  one second-satellite frame after every K frames (default 0: none)\n"
    "  Faults of reception, each first-satellite frame by chance R (0..1, default 0), drawn by the\n"
    "  seed apart from the pass itself; a frame is lost, doubled or damaged, one at most:\n"
    "  --drop R                    lost on the way: in no file, its sequence number missing\n"
    "  --duplicate R               received twice: written twice in a row (in a log, the second\n"
    "                              line by receiver RX2)\n"
    "  --corrupt R                 damaged in the file: binary, a header of neither satellite;\n"
    "                              SatNOGS, in turn a line cut short and a payload with a character\n"
    "                              that is no hex digit; log, in turn a line cut before its payload,\n"
    "                              a value that is no number, and a payload with such a character\n"
    "  --reset R                   the satellite reboots before the frame: reboot count up by one,\n"
    "                              sequence number from 0\n"
    "  --binary PATH               write back-to-back 256-byte frames\n"
    "  --log PATH                  write a decoder log (first satellite only)\n"
    "  --satnogs PATH              write a SatNOGS CSV file (newest line first)\n"
    "At least one of --binary, --log and --satnogs is required.\n";

// Accepts text only when from_chars consumes all of it and the result lies within [min, max]. So
// "12x", "" and "+5" fail, and so does "0" for --frames, whose minimum is 1.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T min, T max) {
  T value{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// The rate a fault option sets; nullptr for any other option.
double* RateOption(SimConfig& config, std::string_view option) {
  if (option == "--drop") return &config.dropRate;
  if (option == "--duplicate") return &config.duplicateRate;
  if (option == "--corrupt") return &config.corruptRate;
  if (option == "--reset") return &config.resetRate;
  return nullptr;
}

// Exit status 2 marks a bad command line, as distinct from 1 for failures while simulating or
// writing and 0 for success.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "vantrel-gen: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  SimConfig config;
  std::string binaryPath, logPath, satnogsPath;
  // Options are read as option-value pairs, and a repeated option overwrites its earlier value, so
  // the last one wins.
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // --help ends parsing at once with status 0, even if later arguments are invalid.
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    static constexpr std::string_view kOptions[] = {
        "--seed", "--frames",    "--interval", "--start", "--second-satellite-every",
        "--drop", "--duplicate", "--corrupt",  "--reset", "--binary",
        "--log",  "--satnogs"};
    // The name is checked before any value is taken, so an unknown option is reported even when it
    // is the last argument.
    if (std::find(std::begin(kOptions), std::end(kOptions), option) == std::end(kOptions))
      return UsageError("unknown option " + std::string(option));
    if (i + 1 >= argc) return UsageError("missing value for " + std::string(option));
    // The next argument is always consumed as the value, even one that looks like an option.
    const std::string_view value = argv[++i];
    const auto bad = [&] {
      return UsageError("invalid value for " + std::string(option) + ": \"" + std::string(value) + "\"");
    };
    if (option == "--seed") {
      const auto n = ParseNumber<std::uint64_t>(value, 0, UINT64_MAX);
      if (!n) return bad();
      config.seed = *n;
    } else if (option == "--frames") {
      const auto n = ParseNumber<int>(value, 1, 1000000);
      if (!n) return bad();
      config.frames = *n;
    } else if (option == "--interval") {
      const auto n = ParseNumber<int>(value, 1, 86400);
      if (!n) return bad();
      config.intervalSeconds = *n;
    } else if (option == "--start") {
      const auto t = ParseUtc(value);
      if (!t) return bad();
      config.startTime = *t;
    } else if (option == "--second-satellite-every") {
      const auto n = ParseNumber<int>(value, 0, 1000000);
      if (!n) return bad();
      config.secondSatelliteEvery = *n;
    } else if (double* rate = RateOption(config, option)) {
      const auto r = ParseNumber<double>(value, 0.0, 1.0);
      if (!r) return bad();
      *rate = *r;
    } else if (option == "--binary") {
      binaryPath = value;
    } else if (option == "--log") {
      logPath = value;
    } else {
      satnogsPath = value;
    }
  }
  // Checked after all options are read, so the order of options on the command line does not
  // matter.
  if (binaryPath.empty() && logPath.empty() && satnogsPath.empty())
    return UsageError("nothing to write: give --binary, --log or --satnogs");
  // A frame gets at most one of drop, duplicate and corrupt, so their chances together cannot
  // exceed 1; the reset rate is not part of this sum.
  if (config.dropRate + config.duplicateRate + config.corruptRate > 1)
    return UsageError("--drop, --duplicate and --corrupt add up to more than 1");

  try {
    // SimulatePass and the writers may throw, and any std::exception is reported with status 1.
    const SimPass pass = SimulatePass(config);
    if (!binaryPath.empty()) WriteBinaryRecording(binaryPath, pass);
    if (!logPath.empty()) WriteDecoderLog(logPath, pass);
    if (!satnogsPath.empty()) WriteSatnogsRecording(satnogsPath, pass);
    // pass.frames.size() is printed beside config.frames, which is the requested first-satellite
    // frame count.
    std::printf("%zu frames (%d of the first satellite), %zu WOD sets, %zu HRD sets, %s to %s UTC\n",
                pass.frames.size(), config.frames, pass.wodSets.size(), pass.hrdSets.size(),
                IsoText(pass.frames.front().timeOfReception).c_str(),
                IsoText(pass.frames.back().timeOfReception).c_str());
    // Fault totals are printed only when at least one rate, reset included, is nonzero.
    if (config.dropRate + config.duplicateRate + config.corruptRate + config.resetRate > 0)
      std::printf("faults: %d frames lost, %d received twice, %d damaged, %d reboots\n", pass.dropped, pass.duplicated,
                  pass.damaged, pass.resets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vantrel-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
