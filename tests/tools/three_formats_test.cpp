// One simulated pass written as binary, decoder log and SatNOGS files: the
// layouts of the text formats, and the same values from all three readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "cli/headless_host.h"
#include "pass_simulator.h"
#include "presented_session.h"
#include "recording_writers.h"
#include "sources/batch.h"
#include "test_support.h"
#include "utc_time.h"

namespace vantrel {
namespace {

// Splits a line at every comma, keeping empty fields between commas; std::getline yields nothing
// for an empty line and no final empty field after a trailing comma, so "a,,b," gives "a", "",
// "b".
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// Writes two uppercase hex digits per byte, high nibble first, so n bytes give 2n characters; the
// byte 0x3A becomes "3A".
std::string Hex(const std::uint8_t* bytes, std::size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
  return s;
}

// A number as a log reader takes it, after the flag words became digits.
double LogValue(std::string text) {
  // Each flag word is swapped for the digit a reader would store, so that std::strtod can parse
  // the field; text that still has no leading number parses as 0.
  static const std::pair<const char*, const char*> kWords[] = {
      {"Watchdog", "3"}, {"MPPT", "1"}, {"OK", "1"}, {"OFF", "0"}, {"ON", "1"}, {"Disabled", "0"}, {"Deployed", "1"}};
  // The inner loop searches again after each replacement, so every occurrence of each word is
  // replaced, in the order of the table.
  for (const auto& [word, digit] : kWords)
    for (std::size_t at; (at = text.find(word)) != std::string::npos;) text.replace(at, std::strlen(word), digit);
  return std::strtod(text.c_str(), nullptr);
}

TEST(RecordingWriters, SatnogsAndLogLayouts) {
  gen::SimConfig config;
  config.frames = 150;  // 23:30:00 .. 00:07:15, across midnight
  config.secondSatelliteEvery = 4;
  const gen::SimPass pass = gen::SimulatePass(config);
  const auto dir = test::FreshDir("gen-layouts");
  gen::WriteSatnogsRecording(dir / "p.csv", pass);
  gen::WriteDecoderLog(dir / "p.log", pass);

  // SatNOGS lines end in CR LF and hold one frame each: a 19-character timestamp, a comma and 512
  // hex digits for the 256 bytes, 19 + 1 + 512 = 532 characters.
  const auto csv = test::SplitLines(test::ReadFile(dir / "p.csv"), "\r\n");
  ASSERT_EQ(csv.size(), pass.frames.size());
  for (std::size_t i = 0; i < csv.size(); ++i) {
    // The file lists frames newest first, so line i holds frame size - 1 - i and the last line
    // holds the first frame.
    const gen::SimFrame& f = pass.frames[pass.frames.size() - 1 - i];  // newest first
    ASSERT_EQ(csv[i].size(), 532u);
    EXPECT_EQ(csv[i][19], ',');
    EXPECT_EQ(csv[i].substr(20), Hex(f.bytes.data(), 256)) << "line " << i;
  }
  // 150 frames from 23:30:00 to 00:07:15 are 2235 s over 149 steps, one frame every 15 s, which
  // crosses into the next date.
  EXPECT_EQ(csv.back().substr(0, 20), "2026-03-14 23:30:00,");
  EXPECT_EQ(csv.front().substr(0, 19), "2026-03-15 00:07:15");

  // Only frames of satellite 1 get a line naming VANtrel-1; the other lines are the header and
  // status lines.
  const auto log = test::SplitLines(test::ReadFile(dir / "p.log"), "\r\n");
  std::vector<const gen::SimFrame*> first;
  for (const auto& f : pass.frames)
    if (f.satellite == 1) first.push_back(&f);
  std::size_t frameLines = 0;
  std::set<std::string> days;
  for (std::size_t n = 0; n < log.size(); ++n) {
    const std::string& line = log[n];
    if (line.find("VANtrel-1") == std::string::npos) continue;
    ASSERT_GT(n, 0u) << "the header line names no satellite";
    const auto fields = SplitFields(line);
    ASSERT_EQ(fields.size(), 82u) << line;
    ASSERT_LT(frameLines, first.size());
    const gen::SimFrame& f = *first[frameLines++];
    EXPECT_EQ(fields[3], "VANtrel-1");
    // The first ten characters of field 2 are the date as dd.mm.yyyy; the set gathers each date
    // seen.
    days.insert(fields[2].substr(0, 10));
    const std::string time = fields[4] + " UTC";
    // Field 4 must be 19 characters; its first two give the frame type, and characters 11 to 18
    // give the time of day.
    ASSERT_EQ(time.size(), 23u);
    EXPECT_EQ(std::atoi(fields[4].substr(0, 2).c_str()), f.frameType);
    EXPECT_EQ(time.substr(11, 8), gen::TimeOfDayText(f.timeOfReception)) << time;
    const auto decoded = gen::DecodedRealtime(f.bytes);
    // All 58 real-time channels must match the decoded frame exactly once the flag words are
    // digits.
    for (int channel = 0; channel < 58; ++channel)
      ASSERT_EQ(LogValue(fields[gen::LogFieldOfChannel(channel)]), decoded[channel])
          << "channel " << channel << " text " << fields[gen::LogFieldOfChannel(channel)];
    // Field 80 is the hex of bytes 56 to 255, 200 bytes as 400 digits.
    EXPECT_EQ(fields[80], Hex(f.bytes.data() + 56, 200));
  }
  EXPECT_EQ(frameLines, first.size());
  EXPECT_GT(log.size(), first.size() + 1) << "status lines besides the frames";
  EXPECT_EQ(days, (std::set<std::string>{"14.03.2026", "15.03.2026"}));
}

struct Reading {
  HeadlessHost host;
  test::PresentedSession session{host};
};

TEST(ThreeFormats, DecodeToTheSameValues) {
  gen::SimConfig config;
  config.seed = 11;
  config.frames = 240;
  config.secondSatelliteEvery = 3;
  const gen::SimPass pass = gen::SimulatePass(config);
  const auto dir = test::FreshDir("gen-three");
  gen::WriteBinaryRecording(dir / "p.vantrelbin", pass);
  gen::WriteDecoderLog(dir / "p.log", pass);
  gen::WriteSatnogsRecording(dir / "p.csv", pass);

  // Each format is read into its own headless host and session, so the three stores and views
  // share nothing.
  Reading binary, log, satnogs;
  ASSERT_EQ(LoadChosenFiles(binary.session, SourceFormat::Binary, {(dir / "p.vantrelbin").string()}), 0);
  ASSERT_EQ(LoadChosenFiles(log.session, SourceFormat::Log, {(dir / "p.log").string()}), 0);
  ASSERT_EQ(LoadChosenFiles(satnogs.session, SourceFormat::Satnogs, {(dir / "p.csv").string()}), 0);
  for (const Reading* r : {&binary, &log, &satnogs}) EXPECT_TRUE(r->host.messages.empty());

  const TelemetryStore &b = binary.session.store, &l = log.session.store, &s = satnogs.session.store;
  ASSERT_EQ(b.frameCount(), 240);
  ASSERT_EQ(l.frameCount(), 240);
  ASSERT_EQ(s.frameCount(), 240);
  // n counts frames of satellite 1 from 1, matching the record numbers of each store.
  int n = 0;
  for (const auto& f : pass.frames) {
    if (f.satellite != 1) continue;
    ++n;
    EXPECT_EQ(b.Record(n).values, s.Record(n).values) << "record " << n;
    EXPECT_EQ(b.Record(n).values, l.Record(n).values) << "record " << n;
    // A binary recording carries no time; SatNOGS gives the ISO text, and the log's time from
    // character 11 is the time of day followed by " UTC".
    EXPECT_EQ(b.Record(n).time, "");
    EXPECT_EQ(s.Record(n).time, gen::IsoText(f.timeOfReception));
    EXPECT_EQ(l.Record(n).time.substr(11), gen::TimeOfDayText(f.timeOfReception) + " UTC");
  }

  // The orbit sets of the log and SatNOGS stores must match the binary ones in count and in every
  // sample.
  for (const TelemetryStore* other : {&l, &s}) {
    ASSERT_EQ(other->wodCount(), b.wodCount());
    ASSERT_EQ(other->hrdCount(), b.hrdCount());
    for (int k = 1; k <= b.wodCount(); ++k) EXPECT_EQ(other->Wod(k).samples, b.Wod(k).samples) << "WOD set " << k;
    for (int k = 1; k <= b.hrdCount(); ++k) EXPECT_EQ(other->Hrd(k).samples, b.Hrd(k).samples) << "HRD set " << k;
  }
  EXPECT_EQ(b.wodCount(), 10);
  EXPECT_EQ(b.hrdCount(), 10);
  EXPECT_FALSE(binary.session.view.fitterMessages.text().empty());
  EXPECT_EQ(log.session.view.fitterMessages.text(), binary.session.view.fitterMessages.text());
  EXPECT_EQ(satnogs.session.view.fitterMessages.text(), binary.session.view.fitterMessages.text());
  // Only the log reader fills the day list: "all days" and then the two dates of the pass.
  EXPECT_EQ(log.session.view.dayList.items(), (std::vector<std::string>{"all days", "14.03.2026", "15.03.2026"}));
}

}  // namespace
}  // namespace vantrel
