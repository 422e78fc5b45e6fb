// Every reader counts in the quality collector what it passes over or reads
// only in part, by reason, and notes each frame it reads with the record it
// became; the records themselves are those the readers always made.
#include <gtest/gtest.h>

#include <map>

#include "sources/reader_fixture.h"

namespace vantrel {
namespace {

using test::Frame;
using test::LogLine;
using test::MakeFrame;
using test::SatnogsLine;

using Skips = std::map<SkipReason, std::uint64_t>;

// One reader's expected result for a single file: frames noted as facts, records stored, the count
// per skip reason (nonzero reasons only), and the readInPart flag of each fact in noted order.
struct SkipCase {
  const char* name;
  SourceFormat format;
  std::string text;          // the file
  std::size_t framesNoted;   // facts noted
  int records;               // records stored
  Skips skips;               // every reason counted
  std::vector<bool> inPart;  // per fact: read in part
};

// Frames are written back to back, then extra bytes of 'U' that form no whole frame. In the binary
// case, 100 such bytes count as TrailingBytes 100.
std::string Binary(const std::vector<Frame>& frames, std::size_t extra) {
  std::string text;
  for (const Frame& f : frames) text.append(reinterpret_cast<const char*>(f.data()), f.size());
  return text + std::string(extra, 'U');
}

// Every line gets CR LF, the last included. Unlike LogText, no header line is added.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// 19 characters, the time width SatnogsLine writes before its comma.
const std::string kTime = "2021-03-04 10:00:00";

std::vector<SkipCase> Cases() {
  // The hex starts at index 20, after 19 time characters and the comma, so byte k's digits sit at
  // 20 + 2k. Index 20 + 120 is the first digit of frame byte 60, inside the payload bytes 56..255.
  std::string badHexLine = SatnogsLine(kTime, MakeFrame(0x85));
  badHexLine[20 + 2 * 60] = 'g';  // in the payload
  LogLine badHexPayload;
  // Field 80 is the payload hex. Its eighth digit becomes a letter that is not hex.
  badHexPayload.fields[80][7] = 'z';
  // The binary case: all five frames are noted and two become records. 0x41 counts as the second
  // satellite, and 0x01 and 0xC2 as other headers. The SatNOGS case is read last line first: the
  // 0x42 frame is noted with no record, the bad-hex frame is read in part, and "" and "   " both
  // count as empty lines. The log case: the VANtrel-1 line cut after two values, "n/a" and "" in
  // number fields, and the bad payload are read in part. The line with texts in fields 69, 19 and
  // 42 counts under no reason and is read whole.
  return {
      {"binary",
       SourceFormat::Binary,
       Binary({MakeFrame(0x81), MakeFrame(0x41), MakeFrame(0x01), MakeFrame(0xC2), MakeFrame(0x8D)}, 100),
       5,
       2,
       Skips{
           {SkipReason::SecondSatelliteFrame, 1}, {SkipReason::OtherHeaderFrame, 2}, {SkipReason::TrailingBytes, 100}},
       {false, false, false, false, false}},
      {"satnogs",
       SourceFormat::Satnogs,
       Lines({SatnogsLine(kTime, MakeFrame(0x81)), "", "2021-03-04 10:00:01,8100FF", badHexLine,
              SatnogsLine(kTime, MakeFrame(0x42)), "   "}),
       3,
       2,
       Skips{{SkipReason::EmptyLine, 2},
             {SkipReason::ShortLine, 1},
             {SkipReason::SecondSatelliteFrame, 1},
             {SkipReason::BadHex, 1}},
       // read from the last line to the first
       {false, true, false}},
      {"log",
       SourceFormat::Log,
       test::LogText({LogLine().Text(), "RX1,3,04.03.2021,STATUS,10:00:01 LOS", "",
                      "RX1,4,04.03.2021,VANtrel-2, 5 10:00:02,1,2,3", "RX1,5,04.03.2021,VANtrel-1, 5 10:00:03,1,2",
                      LogLine().Set(5, "n/a").Text(), LogLine().Set(6, "").Text(),
                      LogLine().Set(69, "FAIL").Set(19, "Watchdog").Set(42, "ON").Text(), badHexPayload.Text()}),
       6,
       6,
       Skips{{SkipReason::HeaderLine, 1},
             {SkipReason::StatusLine, 1},
             {SkipReason::EmptyLine, 1},
             {SkipReason::OtherLine, 1},
             {SkipReason::LineWithoutPayload, 1},
             {SkipReason::BadNumber, 2},
             {SkipReason::BadHex, 1}},
       {false, true, true, true, false, true}},
  };
}

// Each case loads its text as the single file of a fresh fixture, so counts from other cases
// cannot leak in.
TEST(ReaderSkips, EachReaderCountsWhatItPassesOverOrReadsInPart) {
  for (const SkipCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    test::ReaderFixture fx(std::string("skips-") + c.name, c.format);
    fx.Load({fx.Write("recording", c.text)});
    const QualityCollector& quality = fx.session.quality;
    ASSERT_EQ(quality.files().size(), 1u);
    EXPECT_EQ(quality.files()[0].path, (fx.dir / "recording").string());
    EXPECT_EQ(quality.facts().size(), c.framesNoted);
    EXPECT_EQ(fx.session.store.frameCount(), c.records);
    Skips counted;
    // Only reasons with a nonzero count go into the map, so it compares equal to the case's sparse
    // Skips.
    for (int r = 0; r < kSkipReasonCount; ++r)
      if (const std::uint64_t n = quality.files()[0].skips[r].count) counted[static_cast<SkipReason>(r)] = n;
    EXPECT_EQ(counted, c.skips);
    std::vector<bool> inPart;
    int record = 0;
    for (const FrameFact& fact : quality.facts()) {
      inPart.push_back(fact.readInPart);
      // A fact with record 0 is a frame noted without a stored record. All other facts must carry
      // 1, 2, 3... in the order they were noted.
      if (fact.record == 0) continue;
      EXPECT_EQ(fact.record, ++record) << "records are noted in the order they are stored";
    }
    EXPECT_EQ(inPart, c.inPart);
    EXPECT_EQ(record, c.records);
  }
}

// Two SatNOGS batches share one quality store. A binary batch afterwards resets the quality store.
TEST(ReaderSkips, ANewLoadStartsAfreshAndASatnogsBatchAddsItsFile) {
  test::ReaderFixture fx("skips-afresh", SourceFormat::Satnogs);
  const std::string line = SatnogsLine(kTime, MakeFrame(0x81));
  fx.Load({fx.Write("a.csv", Lines({line, "short"}))});
  fx.Load({fx.Write("b.csv", Lines({line}))});
  ASSERT_EQ(fx.session.quality.files().size(), 2u);  // SatNOGS files add to the store
  EXPECT_EQ(fx.session.quality.facts().size(), 2u);
  // FactsOf(1) is b.csv's facts. a.csv already stored record 1, so b.csv's single frame became
  // record 2.
  EXPECT_EQ(fx.session.quality.FactsOf(1).front().record, 2);
  EXPECT_EQ(fx.session.quality.files()[0].skips[static_cast<int>(SkipReason::ShortLine)].count, 1u);
  // Both facts come from the same line bytes, so their hashes match.
  EXPECT_EQ(fx.session.quality.facts()[0].hash, fx.session.quality.facts()[1].hash);

  // Per the check below, a binary batch clears the earlier files and facts before noting its own
  // one frame.
  LoadChosenFiles(fx.session, SourceFormat::Binary, {test::WriteText(fx.dir / "c.bin", Binary({MakeFrame(0x81)}, 0))});
  ASSERT_EQ(fx.session.quality.files().size(), 1u);  // a binary batch empties the store first
  EXPECT_EQ(fx.session.quality.facts().size(), 1u);
}

}  // namespace
}  // namespace vantrel
