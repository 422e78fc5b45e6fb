// vantrel-decode on a batch of mixed kinds: a pass as its decoder log and its
// SatNOGS export, and a binary recording of another pass, each file read with
// the reader of its extension into one store.
#include <gtest/gtest.h>

#include "cli/cli_support.h"
#include "pass_simulator.h"
#include "recording_writers.h"

namespace vantrel {
namespace {

using test::RunCli;

class CliMixed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = test::FreshDir("cli-mixed");
    gen::SimConfig pass;
    pass.seed = 2;
    pass.frames = 48;
    const gen::SimPass one = gen::SimulatePass(pass);
    gen::WriteDecoderLog(dir_ / "pass.log", one);
    gen::WriteSatnogsRecording(dir_ / "pass.csv", one);
    gen::SimConfig other;
    other.seed = 5;
    other.frames = 24;
    other.secondSatelliteEvery = 4;
    gen::WriteBinaryRecording(dir_ / "z.vantrelbin", gen::SimulatePass(other));
  }
  static std::string Path(const std::string& name) { return "'" + (dir_ / name).string() + "'"; }
  static std::string Batch() { return Path("pass.log") + " " + Path("z.vantrelbin") + " " + Path("pass.csv"); }
  static std::string Summary(int frames) { return std::to_string(frames) + " frames, "; }

  static std::filesystem::path dir_;
};

std::filesystem::path CliMixed::dir_;

TEST_F(CliMixed, EachFileWithItsReaderIntoOneStore) {
  // The records of the batch are those of the files loaded one by one.
  int sum = 0;
  for (const char* name : {"pass.log", "pass.csv", "z.vantrelbin"}) {
    const auto one = RunCli(Path(name));
    ASSERT_EQ(one.status, 0) << name << one.err;
    sum += std::stoi(one.out);
  }
  EXPECT_EQ(sum, 48 + 48 + 24);
  const auto batch = RunCli(Batch());
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.err, "");
  EXPECT_EQ(batch.out.rfind(Summary(sum), 0), 0u) << batch.out;

  // --format still reads every file with one reader: the SatNOGS file as a
  // log holds no frame line.
  const auto forced = RunCli("--format log " + Path("pass.log") + " " + Path("pass.csv"));
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out.rfind(Summary(48), 0), 0u) << forced.out;

  // --day filters the log files; --raw reads the last file, here binary.
  const auto day = RunCli("--day 14.03.2026 " + Batch());
  EXPECT_EQ(day.status, 0) << day.err;
  EXPECT_EQ(day.out.rfind(Summary(48), 0), 0u) << day.out;
  const auto raw = RunCli("--raw " + Batch());
  EXPECT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(raw.out.rfind(Summary(6), 0), 0u) << raw.out;
}

TEST_F(CliMixed, QualityReportsAPassFromItsLogAndExportAsReceivedTwice) {
  const std::string files = Path("pass.log") + " " + Path("pass.csv");
  const auto whole = RunCli("--quality --json " + files);
  EXPECT_EQ(whole.status, 0) << whole.err;
  const std::vector<std::string> lines = whole.OutLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("\"in_several_files\": {\"count\": 48, "), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("\"sequence_gaps\": {\"count\": 0}"), std::string::npos) << lines[2];
  // Streamed, the same report.
  const auto streamed = RunCli("--stream --quality --json " + files);
  EXPECT_EQ(streamed.status, 0) << streamed.err;
  EXPECT_EQ(streamed.out, whole.out);
}

}  // namespace
}  // namespace vantrel
