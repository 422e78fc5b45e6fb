// Every export replaces only a file that it wrote itself; any other file of
// its name is kept byte for byte and the export takes another name.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "cli/headless_host.h"
#include "export/csv_export.h"
#include "export/export_test_support.h"
#include "export/orbit_set_csv.h"
#include "export/tlm_report.h"
#include "state/channel_catalogue.h"
#include "test_support.h"

namespace vantrel {
namespace {

struct Export {
  const char* what;
  const char* name;         // the usual name
  const char* alternative;  // the name taken when the usual one is another program's file
  const char* numbered;     // the name taken when both are
  std::function<ExportResult(Session&, const std::filesystem::path&)> run;
};

const Export kExports[] = {
    {"telemetry CSV", "pass1.csv", "pass1-telemetry.csv", "pass1-telemetry-2.csv",
     [](Session& s, const std::filesystem::path&) { return WriteTelemetryCsv(s); }},
    {"report", "pass1.tlm", "pass1-report.tlm", "pass1-report-2.tlm",
     [](Session& s, const std::filesystem::path&) { return WriteTelemetryReport(s); }},
    {"WOD CSV", "vantrel2_wod.csv", "vantrel2_wod-export.csv", "vantrel2_wod-export-2.csv",
     [](Session& s, const std::filesystem::path& dir) { return WriteOrbitSetCsv(s, kWod, dir); }},
    {"HRD CSV", "vantrel2_hrd.csv", "vantrel2_hrd-export.csv", "vantrel2_hrd-export-2.csv",
     [](Session& s, const std::filesystem::path& dir) { return WriteOrbitSetCsv(s, kHrd, dir); }},
};

struct ExportFixture {
  explicit ExportFixture(const std::string& name) : dir(test::FreshDir(name)), session(host) {
    InitChannelLabels(session.view);
    session.currentPath = (dir / "pass1.log").string();
    session.batchPaths = {session.currentPath};
    session.store.AppendRecord().values[0] = 1;
    session.store.AppendWodSet();
    session.store.AppendHrdSet();
  }
  // Runs the export; returns the status text of its result.
  std::string Run(const Export& e) {
    const ExportResult result = e.run(session, dir);
    EXPECT_TRUE(result.written()) << e.what;
    return ExportResultText(result);
  }
  std::filesystem::path dir;
  HeadlessHost host;
  Session session;
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

TEST(ExportForeignFile, OnlyTheExportsOwnEarlierFileIsReplaced) {
  enum Holds { Nothing, Own, Foreign, Folder };
  struct Case {
    const char* what;
    Holds name;         // what the usual name holds before the export
    Holds alternative;  // and the alternative name
    int written;        // 0: the usual name, 1: the alternative, 2: the numbered name
  };
  const Case cases[] = {
      {"nothing there", Nothing, Nothing, 0},          {"own earlier file", Own, Nothing, 0},
      {"another program's file", Foreign, Nothing, 1}, {"a folder", Folder, Nothing, 1},
      {"foreign, own alternative", Foreign, Own, 1},   {"both foreign", Foreign, Foreign, 2},
  };
  const std::string foreign = "timestamp|frame\r\n2014-06-20 12:00:04|8B00\r\n";
  for (const Export& e : kExports) {
    // The export's own first line, from a write into an empty folder.
    ExportFixture reference(std::string("foreign-ref"));
    reference.Run(e);
    const std::string ownLine = FirstLine(test::ReadFile(reference.dir / e.name));
    ASSERT_FALSE(ownLine.empty()) << e.what;

    for (const Case& c : cases) {
      ExportFixture f("foreign");
      const std::string names[] = {e.name, e.alternative, e.numbered};
      const std::string own = ownLine + "\r\nearlier export\r\n";
      const Holds holds[] = {c.name, c.alternative};
      for (int i = 0; i < 2; ++i) {
        if (holds[i] == Own) std::ofstream(f.dir / names[i], std::ios::binary) << own;
        if (holds[i] == Foreign) std::ofstream(f.dir / names[i], std::ios::binary) << foreign;
        if (holds[i] == Folder) std::filesystem::create_directory(f.dir / names[i]);
      }
      const std::string label = std::string(e.what) + ", " + c.what;

      const std::string status = f.Run(e);
      const std::filesystem::path written = f.dir / names[c.written];
      EXPECT_EQ(FirstLine(test::ReadFile(written)), ownLine) << label;
      EXPECT_EQ(test::ReadFile(written).find("earlier export"), std::string::npos) << label;
      for (int i = 0; i < 2; ++i) {
        if (holds[i] == Foreign) {
          EXPECT_EQ(test::ReadFile(f.dir / names[i]), foreign) << label;
        } else if (holds[i] == Folder) {
          EXPECT_TRUE(std::filesystem::is_empty(f.dir / names[i])) << label;
        }
      }
      std::vector<std::string> entries = {names[c.written]};  // and nothing left over
      for (int i = 0; i < 2; ++i)
        if (holds[i] != Nothing && i != c.written) entries.push_back(names[i]);
      std::sort(entries.begin(), entries.end());
      EXPECT_EQ(test::FolderEntries(f.dir), entries) << label;

      const std::string kept =
          c.written == 0 ? "" : (f.dir / e.name).string() + " was not written by this program and has been kept; ";
      EXPECT_EQ(status, kept + written.string() + " has been written") << label;
      // The exports return what they did; the commands show it.
      EXPECT_EQ(f.session.view.statusLine, "") << label;
      EXPECT_TRUE(f.host.messages.empty()) << label;
    }
  }
}

TEST(ExportForeignFile, ARepeatedExportReplacesItsAlternativeFile) {
  for (const Export& e : kExports) {
    ExportFixture f("foreign-again");
    std::ofstream(f.dir / e.name, std::ios::binary) << "not ours\r\n";
    const std::string first = f.Run(e);
    f.session.store.MutableRecord(1).values[0] = 2;
    f.session.view.statusLine = std::string();
    EXPECT_EQ(f.Run(e), first) << e.what;
    EXPECT_EQ(test::ReadFile(f.dir / e.name), "not ours\r\n") << e.what;
    EXPECT_FALSE(std::filesystem::exists(f.dir / e.numbered)) << e.what;
  }
}

}  // namespace
}  // namespace vantrel
