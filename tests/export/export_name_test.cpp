/*
 * Tests for how export files are named and which path an export takes when files already exist.
 * ExportFileName cuts the input's file name at its first dot after any leading dots, then appends
 * the extension. ChooseExportTarget first tries stem plus extension, then stem-suffix plus
 * extension, then numbered names from 2. It takes the first candidate that is not an input and is
 * either absent or a regular file whose first line is the own header ended by CR LF. WrittenText
 * turns the chosen target into the status sentence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "export/export_name.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Only the last path component is cut, and only at its first dot, so "pass1.2014.log" with ".tlm"
// gives "pass1.tlm". A name with no dot after its leading dots, such as "..pass1", keeps its whole
// name and gains the extension.
TEST(ExportName, CutsTheFileNameAtItsFirstDot) {
  struct Case {
    const char* input;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/rx/pass1.vantrelbin", ".csv", "/data/rx/pass1.csv"},
      {"/data/rx.old/pass1.log", ".csv", "/data/rx.old/pass1.csv"},  // dots of folders do not count
      {"/data/rx/pass1.2014.log", ".tlm", "/data/rx/pass1.tlm"},
      {"/data/rx.old/pass1", ".csv", "/data/rx.old/pass1.csv"},  // no dot: the extension is appended
      {"pass1", ".tlm", "pass1.tlm"},
      {"pass1.log", ".csv", "pass1.csv"},
      {"./pass1.log", ".csv", "./pass1.csv"},
      {"/data/rx/.pass1.log", ".csv", "/data/rx/.pass1.csv"},  // leading dots belong to a hidden name
      {"/data/rx/..pass1", ".csv", "/data/rx/..pass1.csv"},
  };
  // The input is streamed so that a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(ExportFileName(c.input, c.extension), c.expected) << c.input;
}

// A file counts as the export's own only when its first line is exactly the own header followed by
// CR LF. An extra ";", a bare LF or an empty file each make it foreign. An input is never
// replaced, even when it has the own header. kept names the first foreign file passed over; an
// input passed over is not reported.
TEST(ExportName, TakesTheFirstNameThatIsNeitherAnInputNorAForeignFile) {
  const auto dir = test::FreshDir("export-name");
  const std::string stem = (dir / "pass1").string();
  const std::string own = "own header";
  // Binary mode writes "\r\n" as given, so the CR LF check sees exactly these bytes.
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // name, contents
    std::vector<std::string> inputs;
    const char* path;
    const char* kept;
  };
  const Case cases[] = {
      {"nothing there", {}, {}, "pass1.csv", ""},
      {"own earlier file", {{"pass1.csv", own + "\r\nold"}}, {}, "pass1.csv", ""},
      {"foreign file", {{"pass1.csv", "timestamp|frame\r\n"}}, {}, "pass1-telemetry.csv", "pass1.csv"},
      {"empty file", {{"pass1.csv", ""}}, {}, "pass1-telemetry.csv", "pass1.csv"},
      {"longer first line", {{"pass1.csv", own + ";\r\n"}}, {}, "pass1-telemetry.csv", "pass1.csv"},
      {"first line without CR LF", {{"pass1.csv", own + "\n"}}, {}, "pass1-telemetry.csv", "pass1.csv"},
      {"input", {{"pass1.csv", "x"}}, {"pass1.csv"}, "pass1-telemetry.csv", ""},
      {"input with the own first line", {{"pass1.csv", own + "\r\n"}}, {"pass1.csv"}, "pass1-telemetry.csv", ""},
      {"own alternative",
       {{"pass1.csv", "x"}, {"pass1-telemetry.csv", own + "\r\n"}},
       {},
       "pass1-telemetry.csv",
       "pass1.csv"},
      {"both foreign",
       {{"pass1.csv", "x"}, {"pass1-telemetry.csv", "y"}, {"pass1-telemetry-2.csv", "z"}},
       {},
       "pass1-telemetry-3.csv",
       "pass1.csv"},
      {"input, then foreign",
       {{"pass1.csv", "x"}, {"pass1-telemetry.csv", "y"}},
       {"pass1.csv"},
       "pass1-telemetry-2.csv",
       "pass1-telemetry.csv"},
  };
  for (const Case& c : cases) {
    // All cases share one folder, so it is emptied first to keep earlier cases' files from
    // deciding the name.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : c.files) write(name, bytes);
    std::vector<std::string> inputs;
    for (const std::string& input : c.inputs) inputs.push_back((dir / input).string());
    const ExportTarget target = ChooseExportTarget(stem, "telemetry", ".csv", own, inputs);
    EXPECT_EQ(target.path, (dir / c.path).string()) << c.what;
    // A case with an empty kept expects no file to be reported as passed over.
    EXPECT_EQ(target.kept, *c.kept ? (dir / c.kept).string() : "") << c.what;
  }
}

// link.csv points at a file with the own header, yet it is skipped like the folder. Inputs are
// compared as files, not as strings, so "dir/./own.csv" blocks own.csv.
TEST(ExportName, NeverTakesALinkOrAFolder) {
  const auto dir = test::FreshDir("export-name-kinds");
  std::ofstream(dir / "own.csv", std::ios::binary) << "own\r\n";
  std::filesystem::create_symlink(dir / "own.csv", dir / "link.csv");
  std::filesystem::create_directory(dir / "folder.csv");
  EXPECT_EQ(ChooseExportTarget((dir / "own").string(), "x", ".csv", "own", {}).path, (dir / "own.csv").string());
  EXPECT_EQ(ChooseExportTarget((dir / "link").string(), "x", ".csv", "own", {}).path, (dir / "link-x.csv").string());
  EXPECT_EQ(ChooseExportTarget((dir / "folder").string(), "x", ".csv", "own", {}).path,
            (dir / "folder-x.csv").string());
  // Another spelling of an input is still that input.
  EXPECT_EQ(ChooseExportTarget((dir / "own").string(), "x", ".csv", "own", {(dir / "." / "own.csv").string()}).path,
            (dir / "own-x.csv").string());
}

// With an empty kept only the written path is named; otherwise the kept file comes first, then the
// written one.
TEST(ExportName, WrittenTextNamesTheKeptFile) {
  EXPECT_EQ(WrittenText({"/d/pass1.csv", ""}), "/d/pass1.csv has been written");
  EXPECT_EQ(WrittenText({"/d/pass1-telemetry.csv", "/d/pass1.csv"}),
            "/d/pass1.csv was not written by this program and has been kept; /d/pass1-telemetry.csv has been written");
}

}  // namespace
}  // namespace vantrel
