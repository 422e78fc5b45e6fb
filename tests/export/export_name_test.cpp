#include <gtest/gtest.h>

#include "export/export_name.h"
#include "test_support.h"

namespace vantrel {
namespace {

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
  for (const Case& c : cases) EXPECT_EQ(ExportFileName(c.input, c.extension), c.expected) << c.input;
}

TEST(ExportName, NeverNamesAnInput) {
  const auto dir = test::FreshDir("export-name");
  const std::string satnogs = (dir / "pass1.csv").string();
  const std::string report = (dir / "pass1.tlm").string();
  EXPECT_EQ(ExportFileNameBeside(satnogs, {satnogs}, "telemetry", ".csv"), (dir / "pass1-telemetry.csv").string());
  EXPECT_EQ(ExportFileNameBeside(satnogs, {}, "report", ".tlm"), (dir / "pass1.tlm").string());
  EXPECT_EQ(ExportFileNameBeside(report, {report}, "report", ".tlm"), (dir / "pass1-report.tlm").string());
  // Another spelling of an input of the batch is still that input.
  test::WriteBytes(dir / "pass2.csv", {});
  const std::string otherSpelling = (dir / "." / "pass2.csv").string();
  EXPECT_EQ(ExportFileNameBeside((dir / "pass2.log").string(), {otherSpelling}, "telemetry", ".csv"),
            (dir / "pass2-telemetry.csv").string());
  EXPECT_EQ(ExportFileNameBeside((dir / "pass3.log").string(), {otherSpelling}, "telemetry", ".csv"),
            (dir / "pass3.csv").string());
}

}  // namespace
}  // namespace vantrel
