// Every JSON output of vantrel-decode read back with a JSON parser: whole
// loads, streamed loads, following and the pass quality report, on
// recordings whose file names hold a byte that is not UTF-8 (0xE9, the
// Latin-1 é) and a valid UTF-8 é, and a time text with bytes of every kind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "faulty_pass.h"
#include "recording_writers.h"
#include "state/source_format.h"

namespace vantrel {
namespace {

using nlohmann::json;
using test::RunCli;

// Appended to the time text of the log's first record: valid UTF-8 of two,
// three and four bytes, then a lone byte, a lone continuation byte, an
// overlong form, a surrogate and a cut sequence, then control characters,
// DEL, a quote and a backslash.
constexpr std::string_view kOddTimeBytes =
    "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80|\xE9\x80\xC0\xAF\xED\xA0\x80\xE2\x82|\x01\x7F\t\"\\";
// The same as the parser gives it back: valid sequences as they were, every
// other byte as the UTF-8 of its Latin-1 character.
constexpr std::string_view kOddTimeText =
    "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80|\xC3\xA9\xC2\x80\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\xC2\x80\xC3\xA2\xC2\x82|"
    "\x01\x7F\t\"\\";

struct Recording {
  SourceFormat format;
  std::string name;      // the file's name as bytes
  std::string jsonName;  // the name as the JSON lines write it
  std::string text;      // the name as the parser gives it back (UTF-8)
};

void PrintTo(const Recording& recording, std::ostream* os) { *os << recording.jsonName; }

// Each line of the output parsed; a line that does not parse fails the test.
std::vector<json> Parsed(const test::CliResult& r) {
  std::vector<json> objects;
  for (const std::string& line : r.OutLines()) {
    try {
      objects.push_back(json::parse(line));
    } catch (const json::parse_error& e) {
      ADD_FAILURE() << e.what() << "\n" << line;
    }
  }
  return objects;
}

// The objects whose first key is key, in order.
std::vector<json> OfKey(const std::vector<json>& objects, const std::string& key) {
  std::vector<json> found;
  for (const json& object : objects)
    if (object.contains(key)) found.push_back(object);
  return found;
}

class JsonOutput : public ::testing::TestWithParam<Recording> {};

TEST_P(JsonOutput, EveryModeParsesAndReadsBack) {
  const Recording& recording = GetParam();
  const auto dir = test::FreshDir("json-parse");
  const gen::SimPass pass = gen::SimulatePass(test::FaultyPassConfig());
  const auto path = dir / recording.name;
  switch (recording.format) {
    case SourceFormat::Binary:
      gen::WriteBinaryRecording(path, pass);
      break;
    case SourceFormat::Satnogs:
      gen::WriteSatnogsRecording(path, pass);
      break;
    case SourceFormat::Log: {
      gen::WriteDecoderLog(path, pass);
      std::string log = test::ReadFile(path);
      const std::size_t timeEnd = log.find(',', log.find(",VANtrel-1,") + 11);
      test::WriteText(path, log.insert(timeEnd, kOddTimeBytes));
      break;
    }
  }
  const std::string file = " '" + recording.name + "'";

  // The quality report: the file's name as it was, and the counts the
  // record lines are checked against.
  const auto quality = RunCli("--quality --json" + file, dir);
  ASSERT_EQ(quality.status, 0) << quality.err;
  EXPECT_NE(quality.out.find("{\"file\": \"" + recording.jsonName + "\", \"path\": \"" + recording.jsonName + "\""),
            std::string::npos)
      << quality.out;
  const std::vector<json> report = Parsed(quality);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0]["file"], recording.text);
  EXPECT_EQ(report[0]["path"], recording.text);
  const std::int64_t records = report[0]["records"]["records"]["count"];
  const std::int64_t wodSets = report[0]["sets"]["wod_complete"]["count"].get<std::int64_t>() +
                               report[0]["sets"]["wod_incomplete"]["count"].get<std::int64_t>();
  EXPECT_GT(records, 400);
  EXPECT_GT(wodSets, 10);
  const auto streamedQuality = RunCli("--stream --quality --json" + file, dir);
  EXPECT_EQ(streamedQuality.status, 0) << streamedQuality.err;
  EXPECT_EQ(Parsed(streamedQuality), report);

  // The whole load: a line per record and set, numbered from 1, and the messages.
  const auto whole = RunCli("--json" + file, dir);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::vector<json> lines = Parsed(whole);
  const std::vector<json> recordLines = OfKey(lines, "record");
  const std::vector<json> wodLines = OfKey(lines, "wod");
  const std::vector<json> hrdLines = OfKey(lines, "hrd");
  ASSERT_EQ(static_cast<std::int64_t>(recordLines.size()), records);
  EXPECT_EQ(static_cast<std::int64_t>(wodLines.size()), wodSets);
  for (std::size_t i = 0; i < recordLines.size(); ++i) {
    ASSERT_EQ(recordLines[i]["record"], i + 1);
    ASSERT_EQ(recordLines[i]["values"].size(), 60u);
  }
  ASSERT_FALSE(lines.empty());
  const json messages = lines.back();
  ASSERT_TRUE(messages.contains("messages"));
  EXPECT_FALSE(messages["messages"].get<std::string>().empty());
  if (recording.format == SourceFormat::Log) {
    const std::string time = recordLines[0]["time"];
    EXPECT_NE(time.find(kOddTimeText), std::string::npos) << time;
  }

  // Streamed: the same record and set lines, the messages one a line.
  const auto streamed = RunCli("--stream --json" + file, dir);
  ASSERT_EQ(streamed.status, 0) << streamed.err;
  const std::vector<json> streamedLines = Parsed(streamed);
  EXPECT_EQ(OfKey(streamedLines, "record"), recordLines);
  EXPECT_EQ(OfKey(streamedLines, "wod"), wodLines);
  EXPECT_EQ(OfKey(streamedLines, "hrd"), hrdLines);
  std::string joined;
  for (const json& message : OfKey(streamedLines, "message")) joined += message["text"].get<std::string>();
  EXPECT_EQ(joined, messages["messages"]);

  // Followed (SatNOGS exports are not followed): the file is whole before
  // the program starts, so it writes the lines of the whole load.
  if (recording.format == SourceFormat::Satnogs) return;
  const auto followed = RunCli("--follow --json --follow-idle 0.1" + file, dir);
  EXPECT_EQ(followed.status, 0) << followed.err;
  const std::vector<json> followedLines = Parsed(followed);
  EXPECT_EQ(OfKey(followedLines, "record"), recordLines);
  EXPECT_EQ(OfKey(followedLines, "wod"), wodLines);
  EXPECT_EQ(OfKey(followedLines, "hrd"), hrdLines);
  ASSERT_FALSE(followedLines.empty());
  EXPECT_EQ(followedLines.back(), messages);
}

INSTANTIATE_TEST_SUITE_P(FileNames, JsonOutput,
                         ::testing::Values(Recording{SourceFormat::Log, "pass-\xE9.log", "pass-\\u00e9.log",
                                                     "pass-\xC3\xA9.log"},
                                           Recording{SourceFormat::Binary, "pass-\xC3\xA9.vantrelbin",
                                                     "pass-\xC3\xA9.vantrelbin", "pass-\xC3\xA9.vantrelbin"},
                                           Recording{SourceFormat::Satnogs, "\xE9-\xC3\xA9.csv", "\\u00e9-\xC3\xA9.csv",
                                                     "\xC3\xA9-\xC3\xA9.csv"}));

// A batch: a line per file, each name read back, and one for all of them.
TEST(JsonOutput, QualityOfABatchOfNamesInBothEncodings) {
  const auto dir = test::FreshDir("json-parse-batch");
  const gen::SimPass pass = gen::SimulatePass(test::FaultyPassConfig());
  gen::WriteDecoderLog(dir / "a-\xE9.log", pass);
  gen::WriteBinaryRecording(dir / "b-\xC3\xA9.vantrelbin", pass);
  const std::string files = " 'a-\xE9.log' 'b-\xC3\xA9.vantrelbin'";
  for (const char* mode : {"--quality --json", "--stream --quality --json"}) {
    const auto r = RunCli(mode + files, dir);
    EXPECT_EQ(r.status, 0) << mode << "\n" << r.err;
    const std::vector<json> report = Parsed(r);
    ASSERT_EQ(report.size(), 3u) << mode;
    EXPECT_EQ(report[0]["file"], "a-\xC3\xA9.log");
    EXPECT_EQ(report[1]["file"], "b-\xC3\xA9.vantrelbin");
    EXPECT_EQ(report[2]["file"], "all 2 files");
    EXPECT_TRUE(report[2]["path"].is_null());
    EXPECT_EQ(report[2]["frames"]["read"]["count"], report[0]["frames"]["read"]["count"].get<std::int64_t>() +
                                                        report[1]["frames"]["read"]["count"].get<std::int64_t>());
  }
}

}  // namespace
}  // namespace vantrel
