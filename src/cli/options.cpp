/*
 * Parses the arguments of vantrel-decode into Options in one pass, each option with a value taking
 * the next argument as that value. The combinations are checked only after all arguments are read,
 * and a format is then picked from the files' extensions when none was given. ParseResult carries
 * either the options or the text of the refusal; help and version come back as empty options with
 * an empty error. CheckNumbers is separate and runs after the load, because frame and set counts
 * are known only from the store.
 */
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "commands/commands.h"
#include "export/orbit_set_csv.h"
#include "sources/follow_reader.h"
#include "state/orbit_sets.h"
#include "state/slots.h"

namespace vantrel::cli {

// The help text that main prints to standard output for --help or -h.
const char* const kUsage =
    "usage: vantrel-decode [--format binary|log|satnogs] [--raw] [--day TEXT]\n"
    "                      [--json | --show N | --days | --stats SLOT[,SLOT...] [--from T] [--to T]]\n"
    "                      [--csv] [--tlm N] [--wod N] [--hrd N] FILE...\n"
    "       vantrel-decode --stream [--format binary|log|satnogs] [--json] [--csv] [--quality] FILE...\n"
    "       vantrel-decode --follow [--format binary|log] [--json] [--follow-idle SECONDS] FILE\n"
    "       vantrel-decode --quality [--json] [--format F] [--day TEXT] FILE...\n"
    "  Loads FILE... as one batch (sorted by path, letter case ignored) and prints\n"
    "  a summary, or with --json every record, WOD set, HRD set and the fitter\n"
    "  messages as JSON Lines: a line {\"record\": N, ...} per record, {\"wod\": N, ...}\n"
    "  and {\"hrd\": N, ...} per set, and last {\"messages\": TEXT}.\n"
    "  --stream  write --json and --csv while decoding, in constant memory, with no\n"
    "            limit of frames: record and set lines as each is complete (numbered on\n"
    "            through the batch, the same lines as without --stream), each fitter\n"
    "            message as its own line {\"message\": N, \"text\": TEXT}; with --quality\n"
    "            the pass quality report instead of the JSON lines (it keeps 40 bytes a frame)\n"
    "  --format  reader of every file; by default each file's extension picks it (.log,\n"
    "            .csv, else binary): a log or binary file empties the store first, and\n"
    "            SatNOGS files add to what the batch's other files loaded\n"
    "  --raw     then decode the second satellite's frames of the last file (binary or\n"
    "            SatNOGS)\n"
    "  --day T   after loading, keep only the lines of day T of the batch's log files, the\n"
    "            first 10 characters of field 2 (the day filter; writes temp.txt in the\n"
    "            program's folder)\n"
    "  --days    print the days of the loaded log files, one per line: the texts --day takes\n"
    "  --show N  print frame N as the frame view shows it\n"
    "  --quality print the pass quality report of each file and of all of them: frames\n"
    "            by class, duplicates, records valid and invalid, sequence gaps and\n"
    "            resets, time span and reception gaps, WOD and HRD sets complete and\n"
    "            incomplete, what was skipped and why; with --json as JSON Lines\n"
    "  --stats S print the statistics of channel slots S (0..57, or the channels of one\n"
    "            kind of orbit set, of its newest set) as the chart shows them, a line\n"
    "            each: name, unit, min, time of min, max, time of max, mean (tab separated)\n"
    "  --from T, --to T  the range of --stats: hh:mm:ss (from the first record on),\n"
    "            YYYY-MM-DD hh:mm:ss, or record numbers when the records have no time\n"
    "  --csv     write the telemetry CSV beside the last input\n"
    "  --tlm N   show frame N and write the telemetry report beside the last input\n"
    "  --wod N   write WOD set N to vantrel2_wod.csv in the working directory\n"
    "  --hrd N   write HRD set N to vantrel2_hrd.csv in the working directory\n"
    "  --follow  print the records of FILE, then each record appended to it while it is\n"
    "            written (a summary line each, or JSON Lines with --json; WOD and HRD sets\n"
    "            when they are complete, the fitter messages at the end), until Ctrl+C or\n"
    "            SIGTERM, a full store (exit status 0), or a truncated, replaced or deleted\n"
    "            FILE (exit status 1); SatNOGS exports cannot be followed\n"
    "  --follow-idle S  with --follow, end after S seconds without new data\n"
    "  --version print the version line\n"
    "  A frame number beyond the loaded frames is refused and nothing is written.\n"
    "  An export never replaces a file it did not write: it then takes another name\n"
    "  (NAME-telemetry.csv, NAME-report.tlm, vantrel2_wod-export.csv, ...) and says so.\n";

// Printed by main after the text of a refused command line, which then exits with status 2.
const char* const kUsageHint = "Try 'vantrel-decode --help'.";

namespace {

// The whole text must be an integer that fits an int: "12" gives 12, while "12x", "", "+3" or a
// value past the int range give nothing. A minus sign is taken, so "-3" parses here and is refused
// later by CheckNumbers.
std::optional<int> ParseCount(const std::string& text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number of seconds above 0, such as "10" or "0.5".
std::optional<double> ParseSeconds(const std::string& text) {
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The negated comparison refuses NaN, which from_chars reads from "nan", as well as 0 and
  // negative values.
  if (ec != std::errc() || ptr != text.data() + text.size() || !(value > 0)) return std::nullopt;
  return value;
}

// The option of a frame or set number named arg: --tlm, or "--" and the key of
// a kind of set; nullptr for any other.
std::optional<int>* NumberOption(Options& options, std::string_view arg) {
  if (arg == "--tlm") return &options.tlm;
  if (!arg.starts_with("--")) return nullptr;
  // Each kind in kOrbitSetKinds gets an option made of two dashes and its key.
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    if (arg.substr(2) == kind->key) return &options.sets[KindIndex(*kind)];
  return nullptr;
}

// The first option given that works on the loaded store, which --stream
// does not keep; empty when there is none.
std::string OptionOutsideStream(const Options& options) {
  // Checked in this fixed order and then the set options, so the name returned is the first of
  // this list that was given, not the first on the command line. With --day and --show both given,
  // the refusal names --show.
  const std::pair<const char*, bool> given[] = {
      {"--show", options.show.has_value()}, {"--tlm", options.tlm.has_value()}, {"--raw", options.raw},
      {"--day", options.day.has_value()},   {"--days", options.days},           {"--stats", !options.stats.empty()},
      {"--from", options.from.has_value()}, {"--to", options.to.has_value()},
  };
  for (const auto& [name, isGiven] : given)
    if (isGiven) return name;
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    if (options.sets[KindIndex(*kind)]) return "--" + std::string(kind->key);
  return {};
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
  Options options;
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option as its value and moves i past it; false when the option
    // is the last argument. The next argument is taken whatever it is, so "--day --json" sets the
    // day text to "--json".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    // After "--" every argument is a file, and so is an empty argument. Any other argument
    // starting with '-' is an option, even a lone "-", which ends as an unknown option.
    if (onlyFiles || arg.empty() || arg[0] != '-') {
      options.files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "--raw") {
      options.raw = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--stream") {
      options.stream = true;
    } else if (arg == "--format") {
      // The assignment stores what FormatNamed returns, and the test fails when that leaves the
      // format empty, as for a name it does not know.
      if (!value(v) || !(options.format = FormatNamed(v)))
        return {std::nullopt, "--format takes binary, log or satnogs"};
    } else if (arg == "--days") {
      options.days = true;
    } else if (arg == "--quality") {
      options.quality = true;
    } else if (arg == "--show") {
      // An option given twice keeps its later value, here and for every option that takes one. A
      // value that does not parse refuses the whole command line.
      if (!value(v) || !(options.show = ParseCount(v))) return {std::nullopt, "--show takes a frame number"};
    } else if (arg == "--day") {
      if (!value(v)) return {std::nullopt, "--day takes a day text"};
      options.day = v;
    } else if (arg == "--stats") {
      std::optional<std::vector<int>> slots;
      if (!value(v) || !(slots = ParseSlotList(v))) return {std::nullopt, "--stats takes channel slots, e.g. 5,7"};
      options.stats = *slots;
    } else if (arg == "--from" || arg == "--to") {
      if (!value(v)) return {std::nullopt, arg + " takes a time or a record number"};
      (arg == "--from" ? options.from : options.to) = v;
    } else if (arg == "--follow") {
      options.follow = true;
    } else if (arg == "--follow-idle") {
      if (!value(v) || !(options.followIdle = ParseSeconds(v))) return {std::nullopt, "--follow-idle takes seconds"};
    } else if (arg == "--csv") {
      options.csv = true;
    } else if (std::optional<int>* number = NumberOption(options, arg)) {
      if (!value(v) || !(*number = ParseCount(v))) return {std::nullopt, arg + " takes a number"};
    } else if (arg == "--help" || arg == "-h") {
      // Help and version return at once, so the arguments after them are not read. An error in an
      // earlier argument is still reported instead.
      return {std::nullopt, ""};
    } else if (arg == "--version") {
      return {std::nullopt, "", true};
    } else {
      return {std::nullopt, "unknown option " + arg};
    }
  }
  // These rules run in this order after the loop, so the first rule broken is the one reported,
  // whatever the order of the arguments.
  if (options.stream) {
    const std::string refused = OptionOutsideStream(options);
    if (!refused.empty()) return {std::nullopt, refused + " needs the whole batch loaded; it cannot go with --stream"};
    // A stream must write something, so at least one of --json, --csv or --quality is needed.
    if (!options.json && !options.csv && !options.quality)
      return {std::nullopt, "--stream writes --json, --csv or --quality; give one or more"};
  }
  // The flags add as 0 or 1, so this counts the output choices: --json with --days gives 2 and is
  // refused. --quality is not among them and may go with --json.
  if (options.json + options.show.has_value() + options.days + !options.stats.empty() > 1)
    return {std::nullopt, "--json, --show, --days and --stats choose what is printed; give one of them"};
  if (options.quality && (options.show || options.days || !options.stats.empty()))
    return {std::nullopt, "--quality prints the pass quality report; leave out --show, --days and --stats"};
  if (options.quality && options.raw) return {std::nullopt, "--quality reports on the decoded frames; leave out --raw"};
  if ((options.from || options.to) && options.stats.empty())
    return {std::nullopt, "--from and --to bound the range of --stats"};
  if (options.files.empty()) return {std::nullopt, "no input file"};
  if (options.followIdle && !options.follow) return {std::nullopt, "--follow-idle goes with --follow"};
  // Beyond refusing the options gathered below, --follow needs exactly one file whose format has
  // an empty notFollowedText.
  if (options.follow) {
    const bool others = options.stream || options.raw || options.day || options.days || options.show ||
                        !options.stats.empty() || options.csv || options.tlm ||
                        std::ranges::any_of(options.sets, [](const auto& n) { return n.has_value(); });
    if (others) return {std::nullopt, "--follow goes with --format, --json and --follow-idle only"};
    if (options.files.size() != 1) return {std::nullopt, "--follow follows one file"};
    // The format that would read the file is --format when given, else the one its path implies.
    const std::string_view notFollowed =
        FormatOf(options.format.value_or(FormatOfPath(options.files[0]))).notFollowedText;
    if (!notFollowed.empty()) return {std::nullopt, "--follow: " + std::string(notFollowed)};
  }
  // Files of mixed kinds stay without a format: each is read with the reader
  // of its extension.
  if (!options.format) options.format = cmd::FormatFromExtensions(options.files);
  return {options, ""};
}

std::string CheckNumbers(const Options& options, const TelemetryStore& store) {
  const int frameCount = store.frameCount();
  const std::pair<const char*, const std::optional<int>&> numbers[] = {{"--show", options.show},
                                                                       {"--tlm", options.tlm}};
  for (const auto& [option, n] : numbers) {
    // Frames are numbered 1 to frameCount, so with no frames loaded every --show or --tlm number
    // is refused. Only the first refusal is returned: --show before --tlm, then the sets in
    // kOrbitSetKinds order. With 240 frames, --show 241 gives "--show 241: " followed by
    // NoSuchFrameText(241, 240).
    if (!n || (*n >= 1 && *n <= frameCount)) continue;
    return std::string(option) + " " + std::to_string(*n) + ": " + NoSuchFrameText(*n, frameCount);
  }
  for (const OrbitSetKind* kind : kOrbitSetKinds) {
    const std::optional<int>& n = options.sets[KindIndex(*kind)];
    // A set number must lie in 1..held, where held is the count of sets of its kind in the store;
    // a held of 0 refuses any number.
    const int held = SetCount(store, *kind);
    if (n && (*n < 1 || *n > held))
      return "--" + std::string(kind->key) + " " + std::to_string(*n) + ": " + NoSuchSetText(*kind, *n, held);
  }
  return {};
}

}  // namespace vantrel::cli
