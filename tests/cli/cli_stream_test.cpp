// vantrel-decode --stream: the same records, sets, messages and CSV as the
// load of the whole batch, written while decoding in constant memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "cli/cli_support.h"
#include "export/export_test_support.h"
#include "faulty_pass.h"
#include "pass_simulator.h"
#include "recording_writers.h"
#include "state/source_format.h"

namespace vantrel {
namespace {

using test::RunCli;

// The JSON text of a line's last member, as written (escapes kept): JSON
// escapes each character alone, so escaped pieces join as the whole would.
std::string LastText(const std::string& line, const std::string& key) {
  const std::string opening = "\"" + key + "\": \"";
  const std::size_t at = line.find(opening);
  EXPECT_NE(at, std::string::npos) << line;
  EXPECT_EQ(line.substr(line.size() - 2), "\"}");
  return line.substr(at + opening.size(), line.size() - 2 - at - opening.size());
}

struct Batch {
  SourceFormat format;
  std::vector<std::string> names;  // loaded in the order a, B, c
};

void PrintTo(const Batch& batch, std::ostream* os) { *os << batch.names[0]; }

// Three passes of 1500 frames as a batch of each format: more records and
// sets than the stream keeps at once, sets whose chunks span two files.
class StreamBatch : public testing::TestWithParam<Batch> {
 protected:
  static void SetUpTestSuite() {
    for (int seed = 1; seed <= 3; ++seed) {
      gen::SimConfig config;
      config.seed = static_cast<std::uint64_t>(seed);
      config.frames = 1500;
      config.secondSatelliteEvery = 5;
      config.startTime += seed * 86400;
      passes_.push_back(gen::SimulatePass(config));
    }
  }
  static void TearDownTestSuite() { passes_.clear(); }

  std::filesystem::path WriteBatch(const Batch& batch) {
    const auto dir = test::FreshDir("stream-" + std::to_string(static_cast<int>(batch.format)));
    for (std::size_t i = 0; i < batch.names.size(); ++i) {
      const auto path = dir / batch.names[i];
      if (batch.format == SourceFormat::Binary) gen::WriteBinaryRecording(path, passes_[i]);
      if (batch.format == SourceFormat::Log) gen::WriteDecoderLog(path, passes_[i]);
      if (batch.format == SourceFormat::Satnogs) gen::WriteSatnogsRecording(path, passes_[i]);
    }
    return dir;
  }

  static std::vector<gen::SimPass> passes_;
};
std::vector<gen::SimPass> StreamBatch::passes_;

TEST_P(StreamBatch, WritesWhatTheWholeLoadWrites) {
  const Batch& batch = GetParam();
  const auto dir = WriteBatch(batch);
  const std::string files = batch.names[2] + " " + batch.names[0] + " " + batch.names[1];

  const auto whole = RunCli("--json " + files, dir);
  const auto streamed = RunCli("--stream --json " + files, dir);
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_EQ(streamed.status, 0) << streamed.err;
  EXPECT_EQ(streamed.err, whole.err);
  auto expected = test::JsonLinesByKey(whole.out);
  auto got = test::JsonLinesByKey(streamed.out);
  ASSERT_EQ(expected["record"].size(), 4500u);
  EXPECT_GT(expected["wod"].size(), 150u);
  for (const char* key : {"record", "wod", "hrd"}) EXPECT_TRUE(got[key] == expected[key]) << key;
  ASSERT_EQ(expected["messages"].size(), 1u);
  EXPECT_EQ(got.count("messages"), 0u);
  std::string joined;
  for (std::size_t i = 0; i < got["message"].size(); ++i) {
    const std::string& line = got["message"][i];
    EXPECT_EQ(line.rfind("{\"message\": " + std::to_string(i + 1) + ", \"text\": \"", 0), 0u) << line;
    joined += LastText(line, "text");
  }
  EXPECT_FALSE(joined.empty());
  EXPECT_TRUE(joined == LastText(expected["messages"][0], "messages"));

  // The CSV beside the last input, byte for byte; its status line and the
  // summary of the batch on standard output.
  const auto inputs = test::FolderEntries(dir);
  const auto wholeCsv = RunCli("--csv " + files, dir);
  ASSERT_EQ(wholeCsv.status, 0) << wholeCsv.err;
  auto written = test::FolderEntries(dir);
  ASSERT_EQ(written.size(), inputs.size() + 1);
  const std::string name = *std::ranges::find_if(
      written, [&](const std::string& n) { return std::ranges::find(inputs, n) == inputs.end(); });
  const std::string wholeText = test::ReadFile(dir / name);
  std::filesystem::remove(dir / name);
  const auto streamedCsv = RunCli("--stream --csv " + files, dir);
  EXPECT_EQ(streamedCsv.status, 0) << streamedCsv.err;
  EXPECT_EQ(streamedCsv.out, wholeCsv.out);
  EXPECT_EQ(test::FolderEntries(dir), written);
  EXPECT_TRUE(test::ReadFile(dir / name) == wholeText);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamBatch,
                         testing::Values(Batch{SourceFormat::Binary, {"a.vantrelbin", "B.vantrelbin", "c.vantrelbin"}},
                                         Batch{SourceFormat::Log, {"a.log", "B.log", "c.log"}},
                                         Batch{SourceFormat::Satnogs, {"a.csv", "B.csv", "c.csv"}}),
                         [](const auto& info) { return std::string(info.param.names[0].substr(2)); });

// The quality report of a streamed batch is the whole load's, record numbers
// included, though the store was emptied many times over: three passes with
// losses, repeats, damage and reboots, in each format.
TEST(Stream, QualityReportIsTheWholeLoads) {
  for (const SourceFormat format : {SourceFormat::Binary, SourceFormat::Log, SourceFormat::Satnogs}) {
    const auto dir = test::FreshDir("stream-quality-" + std::to_string(static_cast<int>(format)));
    std::string files;
    for (int seed = 1; seed <= 3; ++seed) {
      gen::SimConfig config = test::FaultyPassConfig();
      config.seed = static_cast<std::uint64_t>(seed);
      config.frames = 1500;
      config.startTime += seed * 86400;
      const gen::SimPass pass = gen::SimulatePass(config);
      const std::string name = "p" + std::to_string(seed) +
                               (format == SourceFormat::Binary ? ".vantrelbin"
                                : format == SourceFormat::Log  ? ".log"
                                                               : ".csv");
      if (format == SourceFormat::Binary) gen::WriteBinaryRecording(dir / name, pass);
      if (format == SourceFormat::Log) gen::WriteDecoderLog(dir / name, pass);
      if (format == SourceFormat::Satnogs) gen::WriteSatnogsRecording(dir / name, pass);
      files += " " + name;
    }
    for (const std::string form : {"", " --json"}) {
      const auto whole = RunCli("--quality" + form + files, dir);
      const auto streamed = RunCli("--stream --quality" + form + files, dir);
      ASSERT_EQ(whole.status, 0) << whole.err;
      EXPECT_EQ(streamed.status, 0);
      EXPECT_EQ(streamed.err, whole.err);
      EXPECT_NE(whole.out.find("all 3 files"), std::string::npos);
      EXPECT_TRUE(streamed.out == whole.out) << "format " << static_cast<int>(format) << form << "\n" << streamed.out;
    }
  }
}

// A CSV that cannot be written whole leaves the earlier file as it was and
// no temporary file; the JSON lines are written all the same.
TEST(Stream, ACsvThatCannotBeWrittenKeepsTheEarlierFile) {
  const auto dir = test::FreshDir("stream-full");
  std::vector<test::Frame> frames;
  for (int i = 0; i < 3000; ++i) frames.push_back(test::MakeFrame(static_cast<std::uint8_t>(0x80 | (i % 24))));
  test::WriteBytes(dir / "pass.vantrelbin", frames);
  ASSERT_EQ(RunCli("--csv pass.vantrelbin", dir).status, 0);
  const std::string earlier = test::ReadFile(dir / "pass.csv");
  test::CliResult r;
  {
    test::FileSizeLimit limit(64 << 10);  // the file grows past it; standard output does not
    r = RunCli("--stream --csv --json pass.vantrelbin >/dev/null", dir);
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Write Error: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("pass.csv could not be written\n"), std::string::npos) << r.err;
  EXPECT_TRUE(test::ReadFile(dir / "pass.csv") == earlier);
  EXPECT_EQ(test::FolderEntries(dir), (std::vector<std::string>{"pass.csv", "pass.vantrelbin"}));
}

// Runs vantrel-decode --stream --json on path with its output read here as it
// comes: the number of record lines, whether they are numbered 1, 2, ...,
// and the peak memory of that process alone.
struct StreamRun {
  int status = -1;
  long records = 0;
  bool numberedInOrder = true;
  long maxrssKib = 0;
  std::string err;
};

StreamRun RunStreamCountingRecords(const std::string& path) {
  StreamRun run;
  const auto errPath = test::FreshDir("stream-run") / "err";
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    ::close(pipeFds[0]);
    ::execl(VANTREL_DECODE_BIN, VANTREL_DECODE_BIN, "--stream", "--json", path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  const std::string prefix = "{\"record\": ";
  std::string line;
  char buf[1 << 16];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] != '\n') {
        if (line.size() < 32) line.push_back(buf[i]);
        continue;
      }
      if (line.rfind(prefix, 0) == 0) {
        ++run.records;
        const std::string expected = prefix + std::to_string(run.records) + ",";
        run.numberedInOrder = run.numberedInOrder && line.rfind(expected, 0) == 0;
      }
      line.clear();
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.maxrssKib = usage.ru_maxrss;
  run.err = test::ReadFile(errPath);
  return run;
}

// Four times the frames the store holds, with second-satellite frames among
// them: a line for every first-satellite frame, in under 64 MiB. Large:
// optimised builds without sanitizers only.
TEST(Stream, ARecordingBeyondTheStoreInConstantMemory) {
#if !VANTREL_LARGE_TESTS
  GTEST_SKIP() << "large recordings are decoded in optimised builds without sanitizers only";
#endif
  constexpr int kFirstSatelliteFrames = 200000;
  std::vector<test::Frame> frames;
  for (int i = 0; i < kFirstSatelliteFrames; ++i) {
    frames.push_back(test::MakeFrame(static_cast<std::uint8_t>(0x80 | (i % 24))));
    if (i % 7 == 0) frames.push_back(test::MakeFrame(0x41));
  }
  const auto path = test::FreshDir("stream-large") / "archive.vantrelbin";
  test::WriteBytes(path, frames);
  frames = {};
  const StreamRun run = RunStreamCountingRecords(path.string());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");  // no message of a full store
  EXPECT_EQ(run.records, kFirstSatelliteFrames);
  EXPECT_TRUE(run.numberedInOrder);
  EXPECT_LT(run.maxrssKib, 64 * 1024);
}

}  // namespace
}  // namespace vantrel
