/*
 * Each test runs the built vantrel-decode binary on input made for it and compares its exit
 * status, standard output and standard error with exact texts. RunCli runs the program through the
 * shell and captures all three. Inputs are written into a fresh directory from frames built by
 * MakeFrame, sometimes with bits set by SetBlockBits or payload text added. Some tests use the
 * example recordings in the source tree instead. Status 0 means success, 1 a file or write
 * failure, and 2 a usage error followed by the help hint.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cli/cli_support.h"
#include "sources/log_text.h"
#include "version.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;
using test::RunCli;

// The text overwrites the frame's bytes from offset 56 onward, so the caller must keep it short
// enough to fit in the frame; the header byte decides which frame of the cycle this is.
Frame WithPayloadText(std::uint8_t header, const std::string& text) {
  Frame f = MakeFrame(header);
  std::copy(text.begin(), text.end(), f.begin() + 56);
  return f;
}

// Output that cannot be written is an error, in every mode that prints.
TEST(Cli, StandardOutputThatCannotBeWrittenFails) {
  // Frames with headers 0x80 and 0x81 give each mode something to print.
  const auto dir = test::FreshDir("cli-full");
  test::WriteBytes(dir / "p.vantrelbin", {MakeFrame(0x80), MakeFrame(0x81)});
  for (const char* args :
       {"p.vantrelbin", "--json p.vantrelbin", "--stream --json p.vantrelbin", "--show 1 p.vantrelbin"}) {
    // RunCli is not used here because standard output must go to /dev/full, where every write
    // fails with ENOSPC. Standard error goes to the relative file err, which ends up in dir
    // because of the cd.
    const std::string cmd = "cd '" + dir.string() + "' && '" + VANTREL_DECODE_BIN + "' " + args + " >/dev/full 2>err";
    const int raw = std::system(cmd.c_str());
    // Each of the four modes must notice the failed write and exit with 1: the summary, whole
    // JSON, streamed JSON and one shown frame.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args;
    EXPECT_NE(
        test::ReadFile(dir / "err").find("vantrel-decode: writing standard output failed: No space left on device"),
        std::string::npos)
        << args;
  }
}

TEST(Cli, VersionLine) {
  const auto r = RunCli("--version");
  EXPECT_EQ(r.status, 0);
  // The version is exactly kVersionLine and one newline; nothing else goes to standard output.
  EXPECT_EQ(r.out, std::string(kVersionLine) + "\n");
}

TEST(Cli, UsageErrorsPrintOneLineAndAHint) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "no input file"},
      {"--bogus x.vantrelbin", "unknown option --bogus"},
      {"--format pdf x", "--format takes binary, log or satnogs"},
      {"--show x x.vantrelbin", "--show takes a frame number"},
      {"--tlm", "--tlm takes a number"},
      {"--json --show 1 x.vantrelbin", "--json, --show, --days and --stats choose what is printed; give one of them"},
      {"--days --stats 5 x.log", "--json, --show, --days and --stats choose what is printed; give one of them"},
      {"--stats 5,94 x.log", "--stats takes channel slots, e.g. 5,7"},
      {"--from 10:00:00 x.log", "--from and --to bound the range of --stats"},
      {"--stream x.log", "--stream writes --json, --csv or --quality; give one or more"},
      {"--stream --json --show 1 x.log", "--show needs the whole batch loaded; it cannot go with --stream"},
      {"--csv --tlm 1 --stream x.log", "--tlm needs the whole batch loaded; it cannot go with --stream"},
      {"--stream --json --wod 1 x.log", "--wod needs the whole batch loaded; it cannot go with --stream"},
      {"--stream --json --hrd 1 x.log", "--hrd needs the whole batch loaded; it cannot go with --stream"},
      {"--stream --json --raw x.vantrelbin", "--raw needs the whole batch loaded; it cannot go with --stream"},
      {"--stream --csv --day 2026-03-14 x.log", "--day needs the whole batch loaded; it cannot go with --stream"},
      {"--stream --days x.log", "--days needs the whole batch loaded; it cannot go with --stream"},
      {"--stream --stats 5 x.log", "--stats needs the whole batch loaded; it cannot go with --stream"},
      {"--follow-idle 2 x.log", "--follow-idle goes with --follow"},
      {"--follow --follow-idle 0 x.log", "--follow-idle takes seconds"},
      {"--follow --csv x.log", "--follow goes with --format, --json and --follow-idle only"},
      {"--follow a.log b.log", "--follow follows one file"},
      {"--follow a.log b.csv", "--follow follows one file"},
      {"--follow pass.csv",
       "--follow: SatNOGS files are exports of finished passes, read oldest line (the file's last) "
       "first: a line appended at their end would not be the newest record, so they cannot be "
       "followed."},
      {"--quality --days x.log", "--quality prints the pass quality report; leave out --show, --days and --stats"},
      {"--quality --raw x.vantrelbin", "--quality reports on the decoded frames; leave out --raw"},
  };
  // The empty argument string is the no-input case. Each case must leave standard output empty and
  // write exactly two lines: the error with the program-name prefix, then the help hint.
  for (const auto& [args, error] : cases) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_EQ(r.err, std::string("vantrel-decode: ") + error + "\nTry 'vantrel-decode --help'.\n") << args;
  }
  const auto help = RunCli("--help");
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 is a prefix test, so the help text must begin with the usage line.
  EXPECT_EQ(help.out.rfind("usage: vantrel-decode ", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  // The real-time slots named are those with a channel.
  EXPECT_NE(help.out.find("(0..57, or"), std::string::npos) << help.out;
  // The help text gives the slot range as 0..57, and the wider range must not appear anywhere in
  // it.
  EXPECT_EQ(help.out.find("0..59"), std::string::npos) << help.out;
}

TEST(Cli, SummaryAndUnreadableFiles) {
  const auto dir = test::FreshDir("cli-summary");
  // Three frames are written, but the summary counts only two, so the 0x40 frame is not among the
  // frames counted.
  test::WriteBytes(dir / "B.vantrelbin", {MakeFrame(0x80), MakeFrame(0x40), MakeFrame(0x81)});
  // a.vantrelbin is never created, so opening it fails.
  const auto r = RunCli("'" + (dir / "B.vantrelbin").string() + "' '" + (dir / "a.vantrelbin").string() + "'");
  // One unreadable file makes the status 1, yet the summary of the file that did load is still
  // printed.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "2 frames, 0 WOD sets, 0 HRD sets\n");
  EXPECT_EQ(r.err.rfind("Open Error: The following error with " + (dir / "a.vantrelbin").string() + " occured:", 0), 0u)
      << r.err;
}

TEST(Cli, JsonLinesOfRecordsSetsAndMessages) {
  const auto dir = test::FreshDir("cli-json");
  std::vector<Frame> frames;
  // Headers 0x80 to 0x97 make one full cycle of 24 frames. That is enough for one WOD set and one
  // HRD set.
  for (int t = 0; t <= 23; ++t) frames.push_back(MakeFrame(static_cast<std::uint8_t>(0x80 | t)));
  frames[13] = WithPayloadText(0x8D, "Hi \"there\"");
  test::SetBlockBits(frames[0], 1, 16, 4321);   // slot 0
  test::SetBlockBits(frames[0], 129, 8, 0x7F);  // slot 8: -128
  test::SetBlockBits(frames[0], 373, 8, 0);     // slot 36: 183.899609267
  frames[1][56] = 0xFF;                         // WOD chunk 1: first bits of sample 9's tail
  test::WriteBytes(dir / "pass.vantrelbin", frames);
  const auto r = RunCli("--json '" + (dir / "pass.vantrelbin").string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.OutLines();
  // There are 24 record lines, then one WOD line, one HRD line and the messages line, in that
  // order.
  ASSERT_EQ(lines.size(), 24u + 1 + 1 + 1);
  // A binary recording carries no time text, so every "time" is empty.
  EXPECT_EQ(lines[0].rfind("{\"record\": 1, \"time\": \"\", \"values\": [4321, 0, 0, 0, 0, 0, 0, 0, -128, ", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[0].find(", 183.899609267, "), std::string::npos);
  EXPECT_EQ(lines[24].rfind("{\"wod\": 1, \"time\": \"\", \"samples\": [[0, 0, 0, 0, ", 0), 0u);
  EXPECT_EQ(lines[25].rfind("{\"hrd\": 1, \"time\": \"\", \"samples\": [[0, 0, 0, 0, 0, 0, 0], ", 0), 0u);
  // The quotes in frame 13's text are escaped. The message ends with CR LF CR LF, written as JSON
  // escapes.
  EXPECT_EQ(lines[26], "{\"messages\": \"FM1: Hi \\\"there\\\"\\r\\n\\r\\n\"}");
}

TEST(Cli, RawValuesAfterMoreThanAHundredSets) {
  const auto dir = test::FreshDir("cli-raw");
  std::vector<Frame> frames;
  // There are 2450 frames cycling through the 24 headers. 2450 / 24 gives 102 full cycles and 2
  // frames left over (0x80 and 0x81), so there are 102 sets of each kind.
  for (int i = 0; i < 2450; ++i) frames.push_back(MakeFrame(static_cast<std::uint8_t>(0x80 | (i % 24))));
  // A frame with header 0x41 is not counted among the 2450 frames. Its 10-bit field at bit 2 still
  // shows as slot 01 when raw values are asked for.
  Frame sat2 = MakeFrame(0x41);
  test::SetBlockBits(sat2, 2, 10, 777);
  frames.push_back(sat2);
  test::WriteBytes(dir / "long.vantrelbin", frames);
  const auto path = (dir / "long.vantrelbin").string();
  const auto decoded = RunCli("'" + path + "'");
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(decoded.out, "2450 frames, 102 WOD sets, 102 HRD sets\n");
  EXPECT_EQ(decoded.err, "");

  const auto raw = RunCli("--raw --show 1 '" + path + "'");
  EXPECT_EQ(raw.status, 0) << raw.err;
  // With --raw the stored number 777 is printed as it is, after more than a hundred sets have been
  // loaded.
  EXPECT_NE(raw.out.find("01 | Solar voltage Y                 777"), std::string::npos) << raw.out;
}

// Bytes after the last whole frame are noted once per file, the load counts
// as done; raw values of a log are refused.
TEST(Cli, NotesBytesLeftOutAndRefusesRawValuesOfALog) {
  const auto dir = test::FreshDir("cli-notes");
  // The extra 100 bytes follow the two whole frames.
  test::WriteBytes(dir / "cut.vantrelbin", {MakeFrame(0x80), MakeFrame(0x41)}, 100);
  const std::string note =
      "vantrel-decode: the last 100 bytes of cut.vantrelbin are not a whole frame and were left out\n";
  for (const char* raw : {"", "--raw "}) {
    const auto r = RunCli(raw + ("'" + (dir / "cut.vantrelbin").string() + "'"));
    EXPECT_EQ(r.status, 0) << raw;
    // The summary is the same with and without --raw: one frame counted, the note printed exactly
    // once and status 0.
    EXPECT_EQ(r.out, "1 frames, 0 WOD sets, 0 HRD sets\n") << raw;
    EXPECT_EQ(r.err, note) << raw;
  }
  test::WriteText(dir / "pass.log", test::LogText({test::LogLine().Text()}));
  const auto r = RunCli("--raw '" + (dir / "pass.log").string() + "'");
  // A decoder log holds no raw values, so --raw on it fails with status 1.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Confirm: pass.log is a decoder log", 0), 0u) << r.err;
}

// A binary file with many blocks of no satellite may be no recording: one
// line on standard error says so, and the load counts as done, streamed too.
TEST(Cli, SaysWhenAFileMayBeNoRecording) {
  const auto dir = test::FreshDir("cli-no-recording");
  // There are six 0x80 frames, then one 0x00 and one 0xFF block. The last two are the "2 of 8"
  // blocks with no known header.
  std::vector<Frame> frames(6, MakeFrame(0x80));
  frames.push_back(MakeFrame(0x00));
  frames.push_back(MakeFrame(0xFF));
  test::WriteBytes(dir / "odd.vantrelbin", frames);
  const std::string line =
      "Confirm: odd.vantrelbin does not look like a Vantrel recording: 2 of 8 blocks have no known header\n";
  // The warning is identical whether the file is loaded whole or streamed as CSV. In both cases
  // the exit status stays 0.
  for (const char* stream : {"", "--stream --csv "}) {
    const auto r = RunCli(stream + ("'" + (dir / "odd.vantrelbin").string() + "'"));
    EXPECT_EQ(r.status, 0) << stream;
    EXPECT_EQ(r.err, line) << stream;
  }
}

// A device never ends and a FIFO blocks its reader: neither is read, with a
// message naming the file, whatever the reader.
TEST(Cli, RefusesWhatIsNotARegularFile) {
  const auto dir = test::FreshDir("cli-special");
  const std::string fifo = (dir / "feed.log").string();
  // mkfifo must succeed for the FIFO cases to mean anything.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // /dev/zero is tried under each forced format and with --raw. The FIFO is tried with its format
  // taken from the .log name and again with the binary format forced.
  const std::string cases[] = {"--format binary /dev/zero", "--format log /dev/zero", "--format satnogs /dev/zero",
                               "--raw /dev/zero",           "'" + fifo + "'",         "--format binary '" + fifo + "'"};
  for (const std::string& args : cases) {
    const auto r = RunCli("--json " + args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << args << ": " << r.err;
    // The message must name the path given: /dev/zero for the device cases, the FIFO's full path
    // otherwise.
    EXPECT_NE(r.err.find(args.find("zero") != std::string::npos ? "/dev/zero" : fifo), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// A day the filter refuses is said on standard error as the window's status
// line says it, and the load stays.
TEST(CliDay, ARefusedDayPrintsWhy) {
  // Both example recordings load as 240 frames, which is 10 cycles of 24, hence 10 WOD and 10 HRD
  // sets.
  const std::filesystem::path examples = std::filesystem::path(VANTREL_SOURCE_DIR) / "examples";
  const struct {
    const char* file;
    const char* day;
    const char* err;
  } cases[] = {
      {"pass-vantrel.log", "01.01.1999",
       "vantrel-decode: no line of the day 01.01.1999 in the loaded log files; nothing changed\n"},
      {"pass-vantrel.vantrelbin", "15.03.2026",
       "vantrel-decode: the day filter needs decoder log files; nothing changed\n"},
  };
  for (const auto& c : cases) {
    const auto r = test::RunCli(std::string("--day ") + c.day + " '" + (examples / c.file).string() + "'");
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.err, c.err) << c.file;
    // A refused day still exits with 1 but leaves the whole load in place, so the summary of all
    // 240 frames is printed.
    EXPECT_EQ(r.out, "240 frames, 10 WOD sets, 10 HRD sets\n") << c.file;
  }
}

}  // namespace
}  // namespace vantrel
