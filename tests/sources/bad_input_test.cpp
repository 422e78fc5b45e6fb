// What the user gets from bad input, one row per kind: the message (if any),
// the records the store holds afterwards, and that nothing loaded or written
// before is lost. Load rows put the bad file between two good recordings of
// the same format, unless it is loaded alone to show its message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <random>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "export/export_test_support.h"
#include "pass_simulator.h"
#include "recording_writers.h"
#include "sources/log_text.h"
#include "state/output_file.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::Frame;
using test::LogLine;
using test::MakeFrame;

constexpr int kGoodFrames = 3;  // frames of each good recording

// Every good and bad file name of a row gets its extension from here, which is why the Open Error
// texts of the directory rows end in b-bad.vantrelbin, b-bad.log or b-bad.csv. The return after
// the switch is reached only for a value outside the three enumerators.
std::string Extension(SourceFormat format) {
  switch (format) {
    case SourceFormat::Binary:
      return ".vantrelbin";
    case SourceFormat::Log:
      return ".log";
    case SourceFormat::Satnogs:
      return ".csv";
  }
  return "";
}

// Each good recording is a default simulated pass of kGoodFrames frames, so every good file of one
// format holds the same records, and the one reference load of GoodRecords can stand for both
// files around a bad one.
void WriteGood(const fs::path& path, SourceFormat format) {
  gen::SimConfig config;
  config.frames = kGoodFrames;
  const gen::SimPass pass = gen::SimulatePass(config);
  if (format == SourceFormat::Binary) gen::WriteBinaryRecording(path, pass);
  if (format == SourceFormat::Log) gen::WriteDecoderLog(path, pass);
  if (format == SourceFormat::Satnogs) gen::WriteSatnogsRecording(path, pass);
}

// Only time and values are compared, the two parts the rows measure against the reference load.
bool SameRecord(const RealtimeRecord& a, const RealtimeRecord& b) { return a.time == b.time && a.values == b.values; }

// One row's session and folder, and the checks its command registered.
struct Case {
  // host is declared before session and so is built first, which the session's constructor needs;
  // keep that member order. Each row works in a fresh folder named after it.
  explicit Case(const std::string& name, int setCapacity = kMaxSets)
      : session(host, setCapacity), dir(test::FreshDir("bad-input-" + name)) {}

  HeadlessHost host;
  Session session;
  fs::path dir;
  // Checks a row's command registers with Check; the test runs each after the message and
  // record-count checks, and names the failing one by its label.
  std::vector<std::pair<std::string, std::function<bool()>>> checks;

  std::string Put(const std::string& name, const std::string& bytes) { return test::WriteText(dir / name, bytes); }
  // Writes a good recording named name plus the format's extension into the row's folder and
  // returns its path for the command.
  std::string Good(const std::string& name, SourceFormat format) {
    const fs::path path = dir / (name + Extension(format));
    WriteGood(path, format);
    return path.string();
  }
  void Check(const std::string& what, std::function<bool()> check) { checks.emplace_back(what, std::move(check)); }
};

// The records of a good recording loaded alone.
std::vector<RealtimeRecord> GoodRecords(SourceFormat format) {
  // The reference is loaded in a Case of its own, so its messages and records never mix with the
  // row's. Records are numbered from 1, hence n runs from 1 to frameCount.
  Case c("reference");
  cmd::OpenFiles(c.session, format, {c.Good("good", format)});
  std::vector<RealtimeRecord> records;
  for (int n = 1; n <= c.session.store.frameCount(); ++n) records.push_back(c.session.store.Record(n));
  return records;
}

using Maker = std::function<std::string(Case&, const std::string& name)>;

// The bad file alone, as the one file of the command.
std::function<void(Case&)> Alone(SourceFormat format, Maker bad) {
  // Only the bad file is given, so a row built this way expects either its message or no records,
  // never records of a good file.
  return [=](Case& c) { cmd::OpenFiles(c.session, format, {bad(c, "bad" + Extension(format))}); };
}

// A good recording, the bad file, another good recording, as one batch: the
// first recording's records stay and the last one is read in full.
std::function<void(Case&)> Between(SourceFormat format, Maker bad) {
  // All three paths go into one OpenFiles call. The check compares the first kGoodFrames records
  // and the last kGoodFrames records with the reference; for PartialLastFrame the store holds 3 +
  // 2 + 3 = 8, so the last file is records 6 to 8 and the bad file's two frames sit between them.
  return [=](Case& c) {
    cmd::OpenFiles(c.session, format,
                   {c.Good("a-good", format), bad(c, "b-bad" + Extension(format)), c.Good("c-good", format)});
    const TelemetryStore& store = c.session.store;
    // store is captured by reference: the check runs after the command, while the Case that owns
    // the session is still alive.
    c.Check("records of both good files", [format, &store] {
      // The reference load happens only when the check runs, not when the row is built.
      const std::vector<RealtimeRecord> good = GoodRecords(format);
      const int n = store.frameCount();
      for (int k = 1; k <= kGoodFrames; ++k)
        if (!SameRecord(store.Record(k), good[k - 1]) || !SameRecord(store.Record(n - kGoodFrames + k), good[k - 1]))
          return false;
      return true;
    });
  };
}

Maker Bytes(std::string bytes) {
  return [bytes](Case& c, const std::string& name) { return c.Put(name, bytes); };
}
// Large contents are made only when the row runs.
Maker Lazy(std::function<std::string()> make) {
  return [make](Case& c, const std::string& name) { return c.Put(name, make()); };
}
// Writes count copies of one frame with the given header byte and then extraBytes more bytes, so
// Frames(0, 255) is a file of 255 bytes with no whole frame, and Frames(2, 200) two frames and a
// piece.
Maker Frames(int count, std::size_t extraBytes = 0, std::uint8_t header = 0x85) {
  return [=](Case& c, const std::string& name) {
    test::WriteBytes(c.dir / name, std::vector<Frame>(static_cast<std::size_t>(count), MakeFrame(header)), extraBytes);
    return (c.dir / name).string();
  };
}
// A folder stands where the file should be, so opening that path fails with an Open Error that
// names it.
Maker Directory() {
  return [](Case& c, const std::string& name) {
    fs::create_directory(c.dir / name);
    return (c.dir / name).string();
  };
}
// Opens, but every read fails (the process's own memory at address 0).
Maker Unreadable() {
  return [](Case& c, const std::string& name) {
    fs::create_symlink("/proc/self/mem", c.dir / name);
    return (c.dir / name).string();
  };
}
// Control characters, commas and bytes from 128 on: no hex digit, no text.
std::string Garbage(std::size_t size) {
  // The fixed seed makes every run write the same bytes. Values from 0x20 to 0x7F other than the
  // comma get their top bit set and land in 0x80 to 0xFF; the others stay as they are.
  std::mt19937 rng(11);
  std::string bytes(size, '\0');
  for (char& b : bytes) {
    const auto v = static_cast<unsigned char>(rng());
    b = static_cast<char>(v < 0x20 || v == ',' ? v : v | 0x80);
  }
  return bytes;
}
std::string LogOf(const std::vector<std::string>& lines) { return test::LogText(lines); }
// Every SatNOGS line of these rows carries the same time text; only its frame part varies.
std::string SatnogsLine(const Frame& frame) { return test::SatnogsLine("2021-03-04 10:00:00", frame); }
// Each copy of line is ended by CR LF; reserve makes room for all count lines plus two bytes each
// up front, which matters for the kMaxRecords + 1 lines of the store-full rows.
std::string Repeat(const std::string& line, int count) {
  std::string text;
  text.reserve((line.size() + 2) * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text.append(line).append("\r\n");
  return text;
}
// Complete WOD sets (frame types 0..11) and as many HRD sets (12, 16, 20).
Maker ManySets(int sets) {
  // Each set is 15 frames, 12 WOD and 3 HRD, so ManySets(3) writes 45 frames, the 3 * 15 records
  // MoreSetsThanTheStoreHolds expects.
  std::vector<Frame> frames;
  for (int set = 0; set < sets; ++set) {
    for (int type = 0; type <= 11; ++type) frames.push_back(MakeFrame(static_cast<std::uint8_t>(0x80 | type)));
    for (int type : {12, 16, 20}) frames.push_back(MakeFrame(static_cast<std::uint8_t>(0x80 | type)));
  }
  // frames is copied into the returned maker, so it stays valid after ManySets returns.
  return [frames](Case& c, const std::string& name) {
    test::WriteBytes(c.dir / name, frames);
    return (c.dir / name).string();
  };
}

// Loads a good recording and puts an earlier export of `file` in place; the
// row's command must leave that file as it was.
void KeepEarlier(Case& c, const fs::path& file) {
  // The file must already exist: its content is read now, at the point of the call, and the check
  // compares it with what the file holds once the row's command has run.
  const std::string earlier = test::ReadFile(file);
  c.Check(file.filename().string() + " as it was", [file, earlier] { return test::ReadFile(file) == earlier; });
}

// An export whose name is taken by a folder: the folder stays, empty, and
// the file goes to the next free name, which the status line tells.
std::function<void(Case&)> ExportOntoFolder(const std::string& target, const std::string& written,
                                            std::function<void(Case&)> write) {
  // A good binary recording is loaded first so the export has records to write; then an empty
  // folder takes the target name before write runs. The status check needs both the kept-folder
  // note and the written-name note, and that the written name is a regular file.
  return [=](Case& c) {
    cmd::OpenFiles(c.session, SourceFormat::Binary, {c.Good("pass", SourceFormat::Binary)});
    fs::create_directory(c.dir / target);
    write(c);
    c.Check("the folder stays, empty",
            [&c, target] { return fs::is_directory(c.dir / target) && fs::is_empty(c.dir / target); });
    c.Check("status line", [&c, target, written] {
      const std::string& status = c.session.view.statusLine.get();
      return status.find(target + " was not written by this program and has been kept") != std::string::npos &&
             status.find(written + " has been written") != std::string::npos && fs::is_regular_file(c.dir / written);
    });
  };
}

struct Row {
  const char* name;
  std::function<void(Case&)> run;  // the user's command on the bad input
  const char* title;               // the one message the user gets; nullptr: none
  const char* text;                // a part of its text
  int frames;                      // records in the store afterwards
  int setCapacity = kMaxSets;      // of the row's store
};

constexpr auto kBin = SourceFormat::Binary;
constexpr auto kLog = SourceFormat::Log;
constexpr auto kCsv = SourceFormat::Satnogs;
constexpr int kAround = 2 * kGoodFrames;  // records of the two good files around a bad one
// Text of the message every load that finds no records gives.
const char* const kNone = "no Vantrel-1 telemetry found";

// Built once on first call and kept static, so ValuesIn and each test see the same vector; Lazy
// contents, such as the 10 MB log line, are built only when their row runs, not here.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"EmptyBinaryFile", Alone(kBin, Bytes("")), "Confirm", kNone, 0},
      {"EmptyLogFile", Alone(kLog, Bytes("")), "Confirm", kNone, 0},
      {"EmptySatnogsFile", Alone(kCsv, Bytes("")), "Confirm", kNone, 0},
      {"EmptyFileBetweenGoodOnes", Between(kBin, Bytes("")), nullptr, "", kAround},
      {"FileOf255Bytes", Alone(kBin, Frames(0, 255)), "Confirm", kNone, 0},
      {"FileOf255BytesAsRawFrames",
       [](Case& c) {
         // The load of the bad file shows its own no-telemetry message; clearing it leaves the
         // raw-values message as the only one, which the row's title and text describe.
         Alone(kBin, Frames(0, 255))(c);
         c.host.messages.clear();
         cmd::ShowRawValues(c.session);
       },
       "Confirm", "no Vantrel-2 telemetry found", 0},
      {"PartialLastFrame", Between(kBin, Frames(2, 200)), nullptr, "", kAround + 2},
      {"DirectoryAsBinaryFile", Between(kBin, Directory()), "Open Error", "b-bad.vantrelbin occured", kAround},
      {"DirectoryAsLogFile", Between(kLog, Directory()), "Open Error", "b-bad.log occured", kAround},
      {"DirectoryAsSatnogsFile", Between(kCsv, Directory()), "Open Error", "b-bad.csv occured", kAround},
      {"MissingFile", Between(kBin, [](Case& c, const std::string& n) { return (c.dir / n).string(); }), "Open Error",
       "File not found", kAround},
      {"UnreadableBinaryFile", Between(kBin, Unreadable()), "Open Error", "Device I/O error", kAround},
      {"UnreadableLogFile", Between(kLog, Unreadable()), "Open Error", "Device I/O error", kAround},
      {"UnreadableSatnogsFile", Between(kCsv, Unreadable()), "Open Error", "Device I/O error", kAround},
      {"UnreadableFileAsRawFrames",
       [](Case& c) {
         c.session.currentPath = Unreadable()(c, "raw.vantrelbin");  // as a binary load leaves it
         // ShowRawValues here sees the path and format a binary load would have set, with no load
         // run before it, hence 0 records.
         c.session.batchFormat = SourceFormat::Binary;
         cmd::ShowRawValues(c.session);
       },
       "Open Error", "Device I/O error", 0},
      {"GarbageAsLogFile", Alone(kLog, Bytes(Garbage(1 << 16))), "Confirm", kNone, 0},
      {"GarbageAsSatnogsFile", Alone(kCsv, Bytes(Garbage(1 << 16))), "Confirm", kNone, 0},
      {"GarbageBetweenGoodLogFiles", Between(kLog, Bytes(Garbage(1 << 16))), nullptr, "", kAround},
      {"LogLineOf10MB",
       Between(kLog, Lazy([] { return LogOf({LogLine().Set(80, std::string(10 << 20, '7')).Text()}); })), nullptr,
       "", kAround + 1},
      {"NulBytesInLogFields",
       Between(kLog,
               Bytes(LogOf({LogLine().Set(5, std::string("12\0" "34", 5)).Set(80, std::string(400, '\0')).Text()}))),
       nullptr, "", kAround + 1},
      {"NulBytesInSatnogsLine",
       Between(kCsv, Bytes(SatnogsLine(MakeFrame(0x85)).replace(40, 8, std::string(8, '\0')) + "\r\n")), nullptr, "",
       kAround + 1},
      {"NonHexPairsInLogPayload", Between(kLog, Bytes(LogOf({LogLine().Set(80, std::string(400, 'z')).Text()}))),
       nullptr, "", kAround + 1},
      {"NonHexPairsInSatnogsLine",
       Between(kCsv, Bytes(SatnogsLine(MakeFrame(0x85)).replace(24, 500, std::string(500, 'g')) + "\r\n")), nullptr,
       "", kAround + 1},
      {"SatnogsLineLongerThan1MiB",
       Between(kCsv, Lazy([] { return SatnogsLine(MakeFrame(0x85)) + std::string(3 << 19, 'F') + "\r\n"; })),
       nullptr, "", kAround + 1},
      {"StoreFullOfBinaryFrames", Alone(kBin, Frames(kMaxRecords + 1)), "Open Error", "50000", kMaxRecords},
      {"StoreFullOfLogLines",
       Alone(kLog, Lazy([] { return LogOf({Repeat(LogLine().Text(), kMaxRecords + 1)}); })), "Confirm",
       "no more frames (50000)", kMaxRecords},
      {"StoreFullOfSatnogsLines",
       Alone(kCsv, Lazy([] { return Repeat(SatnogsLine(MakeFrame(0x85)), kMaxRecords + 1); })), "Confirm",
       "no more frames (50000)", kMaxRecords},
      {"MoreSetsThanTheStoreHolds",
       [](Case& c) {
         // With a set capacity of 2, all 45 frames are still decoded into records while only two
         // sets of each kind are kept; the note goes to the status line, not a message box, so the
         // row expects no message.
         Alone(kBin, ManySets(3))(c);
         c.Check("the note in the status line", [&c] {
           return c.session.view.statusLine->find("no more WOD or HRD sets (2 of each)") != std::string::npos &&
                  c.session.store.wodCount() == 2 && c.session.store.hrdCount() == 2;
         });
       },
       nullptr, "", 3 * 15, /*setCapacity=*/2},
      {"CsvExportOntoFolder",
       ExportOntoFolder("pass.csv", "pass-telemetry.csv", [](Case& c) { cmd::ExportTelemetryCsv(c.session); }), nullptr, "",
       kGoodFrames},
      {"ReportOntoFolder",
       ExportOntoFolder("pass.tlm", "pass-report.tlm", [](Case& c) { cmd::ExportReport(c.session); }), nullptr, "",
       kGoodFrames},
      {"WodCsvOntoFolder",
       ExportOntoFolder("vantrel2_wod.csv", "vantrel2_wod-export.csv",
                        [](Case& c) {
                          c.session.store.AppendWodSet();  // a set to write
                          // ExportWodCsv is given the row's folder, where the vantrel2_wod.csv
                          // folder stands.
                          cmd::ExportWodCsv(c.session, {}, c.dir);
                        }),
       nullptr, "", kGoodFrames},
      {"FullDiskDuringCsvExport",
       [](Case& c) {
         // The first load and export produce pass.csv from a good pass; KeepEarlier then records
         // its content.
         cmd::OpenFiles(c.session, kBin, {c.Good("pass", kBin)});
         cmd::ExportTelemetryCsv(c.session);
         KeepEarlier(c, c.dir / "pass.csv");
         // A second load of 3000 frames, each of bytes 0x85 only, replaces the records, so its
         // export is far bigger than the first; the folder listing is taken after this load so
         // only files of the export can differ.
         cmd::OpenFiles(c.session, kBin, {c.Put("pass.vantrelbin", std::string(3000 * kFrameBytes, '\x85'))});
         const std::vector<std::string> before = test::FolderEntries(c.dir);
         // Writes are limited to 4096 bytes from here; the row expects a Write Error with File too
         // large, pass.csv unchanged and no new folder entry.
         test::FileSizeLimit limit(4096);
         cmd::ExportTelemetryCsv(c.session);
         c.Check("no file left behind", [&c, before] { return test::FolderEntries(c.dir) == before; });
       },
       "Write Error", "File too large", 3000},
      {"FullDiskDuringDayFilter",
       [](Case& c) {
         cmd::OpenFiles(c.session, kLog, {c.Good("pass", kLog)});
         // The program folder is set to the row's folder, so the file the day filter writes is
         // subject to the 16-byte limit below.
         c.session.programFolder = c.dir;
         const std::string day = c.session.view.dayList.items().back();  // a day, not "all days"
         test::FileSizeLimit limit(16);
         cmd::ChooseDay(c.session, day);
         // After the failed write the first record must still equal the first reference record.
         c.Check("records kept", [&c] { return SameRecord(c.session.store.Record(1), GoodRecords(kLog)[0]); });
       },
       "Write Error", "temp.txt could not be written", kGoodFrames},
      {"ConfIniWithBinaryContent",
       [](Case& c) {
         // conf.ini has one readable line before 4096 bytes of garbage; StartUp must keep that
         // line's value and report that the file could not be read to its end.
         c.Put("conf.ini", "IMAGE_PATH = /shots/\r\n" + Garbage(4096));
         c.session.programFolder = c.dir;
         ::setenv("XDG_CONFIG_HOME", (c.dir / "config").c_str(), 1);  // no conf.ini of the user's
         cmd::StartUp(c.session);
         c.Check("the line before stays in force", [&c] { return c.session.imagePath == "/shots/"; });
       },
       "VANTrel-1 Telemetry Decoder", "conf.ini could not be read to its end", 0},
      {"WriterUsedAfterCommit",
       [](Case& c) {
         // Commit ends the writer: a later Write returns false and the file keeps exactly the text
         // written before Commit.
         OutputFile file(c.dir / "out.txt");
         file.Write("kept");
         file.Commit();
         const bool wrote = file.Write("more");
         c.Check("the late write fails", [wrote] { return !wrote; });
         c.Check("the file holds what was committed", [&c] { return test::ReadFile(c.dir / "out.txt") == "kept"; });
       },
       nullptr, "", 0},
  };
  return rows;
}

// Failure messages print a Row by its name alone, not by its function objects.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class BadInput : public ::testing::TestWithParam<Row> {};

// Each row runs in a fresh Case with its own set capacity. With a title, exactly one message must
// be shown, with that title and containing text; without one, none. Then the record count, that no
// load is still running, and the row's own checks.
TEST_P(BadInput, ClearMessageAndNothingLost) {
  const Row& row = GetParam();
  Case c(row.name, row.setCapacity);
  ASSERT_NO_FATAL_FAILURE(row.run(c));  // and the program goes on

  std::vector<std::string> shown;
  // Title and text are joined only so a failure prints every message that was shown.
  for (const HostMessage& m : c.host.messages) shown.push_back(m.title + ": " + m.text);
  if (row.title) {
    // ASSERT, not EXPECT: messages[0] is read just below and must exist.
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_EQ(c.host.messages[0].title, row.title);
    EXPECT_NE(c.host.messages[0].text.find(row.text), std::string::npos) << shown[0];
  } else {
    EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
  }
  EXPECT_EQ(c.session.store.frameCount(), row.frames);
  // The command, even when failing, must have ended any load it started.
  EXPECT_FALSE(c.session.loading());
  for (const auto& [what, check] : c.checks) EXPECT_TRUE(check()) << what;
}

// gtest takes the row names as test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, BadInput, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel
