#include "sources/binary_reader.h"

#include <gtest/gtest.h>

#include "sources/batch.h"
#include "sources/raw_reader.h"
#include "sources/reader_fixture.h"
#include "state/slots.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;

struct Fixture : test::ReaderFixture {
  explicit Fixture(int setCapacity = kMaxSets) : ReaderFixture("binary", SourceFormat::Binary, setCapacity) {}
  std::string Write(const std::string& name, const std::vector<Frame>& frames, std::size_t extra = 0) {
    test::WriteBytes(dir / name, frames, extra);
    return (dir / name).string();
  }
};

// A cycle of frame types 0..23 with a sequence number in slot 42.
std::vector<Frame> Cycles(int frames) {
  std::vector<Frame> out;
  for (int i = 0; i < frames; ++i) {
    Frame f = MakeFrame(static_cast<std::uint8_t>(0x80 | (i % 24)));
    test::SetBlockBits(f, 393, 24, static_cast<std::uint32_t>(i + 1));
    out.push_back(f);
  }
  return out;
}

TEST(LoadBinaryFile, WholeFramesOnly) {
  Fixture fx;
  const auto empty = fx.Write("empty.vantrelbin", {});
  EXPECT_EQ(fx.Load({empty}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 0);
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].text, "no Vantrel-1 telemetry found");
  EXPECT_EQ(fx.host.messages[0].title, "Confirm");

  const auto one = fx.Write("one.vantrelbin", {MakeFrame(0x80)});
  fx.host.messages.clear();
  EXPECT_EQ(fx.Load({one}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 1);
  EXPECT_TRUE(fx.host.messages.empty());
  EXPECT_EQ(fx.session.view.statusLine, one);
  EXPECT_TRUE(fx.session.view.loadNotes.empty());
  EXPECT_EQ(fx.session.view.chosenButton, 5);
  EXPECT_EQ(fx.session.view.historyChartCaption, "Total system Curr (mA)");
}

// A piece shorter than a frame at the end is left out with a note, once per
// file, after the status text; the raw values of the file say so too.
TEST(LoadBinaryFile, NotesBytesAfterTheLastWholeFrame) {
  Fixture fx;
  const auto three = fx.Write("three.vantrelbin", {MakeFrame(0x80), MakeFrame(0x40), MakeFrame(0x81)}, 100);
  const auto tiny = fx.Write("tiny.vantrelbin", {}, 1);
  const auto whole = fx.Write("whole.vantrelbin", {MakeFrame(0x82)});
  const std::string threeNote = "the last 100 bytes of three.vantrelbin are not a whole frame and were left out";
  const std::string tinyNote = "the last byte of tiny.vantrelbin is not a whole frame and was left out";
  EXPECT_EQ(fx.Load({whole, three, tiny, three}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 2 + 2 + 1);
  EXPECT_EQ(fx.session.view.loadNotes, (std::vector<std::string>{threeNote, tinyNote}));
  EXPECT_EQ(fx.session.view.statusLine, whole + "; " + threeNote + "; " + tinyNote);
  EXPECT_TRUE(fx.host.messages.empty());

  EXPECT_EQ(fx.Load({three}), 0);  // a new load starts without notes
  EXPECT_EQ(fx.session.view.statusLine, three + "; " + threeNote);
  EXPECT_TRUE(LoadRawFrames(fx.session));
  EXPECT_EQ(fx.session.store.frameCount(), 1);
  EXPECT_EQ(fx.session.view.loadNotes, std::vector<std::string>{threeNote});
  EXPECT_EQ(fx.session.view.statusLine, three + " (raw values); " + threeNote);
}

TEST(LoadBinaryFile, DecodesOnlyFirstSatelliteFramesInFileOrder) {
  Fixture fx;
  std::vector<Frame> frames;
  for (int i = 0; i < 100; ++i) {
    Frame f = MakeFrame(i % 2 ? 0x40 : 0x80);
    test::SetBlockBits(f, 393, 24, static_cast<std::uint32_t>(i));
    frames.push_back(f);
  }
  fx.Load({fx.Write("mixed.vantrelbin", frames)});
  ASSERT_EQ(fx.session.store.frameCount(), 50);
  for (int n = 1; n <= 50; ++n) ASSERT_EQ(fx.session.store.Record(n).values[42], 2 * (n - 1));
  EXPECT_EQ(fx.session.view.frameCounter, "#1 / 50");
  EXPECT_EQ(fx.session.view.frameSelector.max(), 50);
  EXPECT_EQ(fx.host.pumps, 50 + 1);  // once per decoded frame, once for the file
}

// A file whose blocks belong to no satellite in a quarter or more of at least
// 8 blocks may be no recording: the load says so after the file, in a message
// of its own, and keeps what it decoded.
TEST(LoadBinaryFile, SaysWhenAFileMayBeNoRecording) {
  // A picture: its signature, then bytes of no pattern, and a piece at the end.
  std::string picture = "\x89PNG\r\n\x1a\n";
  std::uint32_t x = 12345;
  while (picture.size() < 40 * kFrameBytes + 77) {
    x = x * 1664525u + 1013904223u;
    picture += static_cast<char>(x >> 24);
  }
  std::size_t pictureUnknown = 0, pictureFirst = 0;
  for (std::size_t at = 0; at + kFrameBytes <= picture.size(); at += kFrameBytes) {
    const int satellite = static_cast<std::uint8_t>(picture[at]) >> 6;
    pictureUnknown += satellite == 0 || satellite == 3;
    pictureFirst += satellite == 2;
  }
  ASSERT_GE(pictureUnknown * 4, 40u);
  ASSERT_GT(pictureFirst, 0u);  // frames of nonsense are decoded

  const auto frames = [](int first, int second, int none) {
    std::vector<Frame> out;
    for (int i = 0; i < none; ++i) out.push_back(MakeFrame(i % 2 ? 0xC5 : 0x07));
    for (int i = 0; i < first; ++i) out.push_back(MakeFrame(0x80));
    for (int i = 0; i < second; ++i) out.push_back(MakeFrame(0x41));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    std::string message;  // after the load; empty: none
  };
  Fixture fx;
  const Case cases[] = {
      {"seven.vantrelbin", frames(0, 0, 7), ""},  // too short to judge
      {"eight.vantrelbin", frames(5, 1, 2),
       "eight.vantrelbin does not look like a Vantrel recording: 2 of 8 blocks have no known header"},
      {"one-in-eight.vantrelbin", frames(6, 1, 1), ""},
      {"second.vantrelbin", frames(0, 8, 0), ""},  // the second satellite's frames are known
      {"picture.png",
       {},
       "picture.png does not look like a Vantrel recording: " + std::to_string(pictureUnknown) +
           " of 40 blocks have no known header"},
  };
  for (const Case& c : cases) {
    const std::string path = c.frames.empty() ? test::WriteText(fx.dir / c.name, picture) : fx.Write(c.name, c.frames);
    fx.host.messages.clear();
    EXPECT_EQ(fx.Load({path}), 0) << c.name;
    std::vector<std::string> texts;
    for (const auto& m : fx.host.messages)
      if (m.text != "no Vantrel-1 telemetry found") texts.push_back(m.text);
    EXPECT_EQ(texts, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.name;
    if (!c.message.empty()) {
      EXPECT_EQ(fx.host.messages.back().title, "Confirm");
    }
  }
  // What was decoded stays; the message stands after the load's result.
  EXPECT_EQ(fx.session.store.frameCount(), static_cast<int>(pictureFirst));
  EXPECT_EQ(fx.session.view.chosenButton, kDefaultChannelSlot);
}

TEST(LoadBinaryFile, MissingFileShowsOpenErrorAndTheBatchGoesOn) {
  Fixture fx;
  const auto good = fx.Write("b.vantrelbin", {MakeFrame(0x80), MakeFrame(0x81)});
  const auto missing = (fx.dir / "a-missing.vantrelbin").string();
  EXPECT_EQ(fx.Load({good, missing}), 1);
  EXPECT_EQ(fx.session.store.frameCount(), 2);
  ASSERT_GE(fx.host.messages.size(), 1u);
  const HostMessage& m = fx.host.messages[0];
  EXPECT_EQ(m.title, "Open Error");
  EXPECT_EQ(m.icon, MessageIcon::Critical);
  EXPECT_EQ(m.text, "The following error with " + missing + " occured: \r\nError # 53\r\nFile not found");
  EXPECT_EQ(fx.session.currentPath, good);  // sorted: the missing a- file came first
}

TEST(LoadBinaryFile, KeepsDecodingWhenTheStoreHoldsNoMoreSets) {
  Fixture fx(/*setCapacity=*/4);
  // 120 frames complete 5 WOD and 5 HRD sets; the store keeps 4 of each.
  const auto first = fx.Write("first.vantrelbin", Cycles(120));
  const auto second = fx.Write("second.vantrelbin", Cycles(48));
  EXPECT_EQ(fx.Load({first, second}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 168);
  EXPECT_EQ(fx.session.store.Record(120).values[42], 120);
  EXPECT_EQ(fx.session.store.wodCount(), 4);
  EXPECT_EQ(fx.session.store.hrdCount(), 4);
  EXPECT_EQ(fx.session.view.wodSetSelector.max(), 4);
  EXPECT_TRUE(fx.host.messages.empty());  // no message box: a note in the status line
  const std::string& status = fx.session.view.statusLine;
  EXPECT_EQ(status.find("The store holds no more WOD or HRD sets (4 of each). Sets completed in " + first), 0u)
      << status;

  fx.Load({second});  // a new command starts afresh
  EXPECT_EQ(fx.session.view.statusLine.get(), second);
}

TEST(LoadBinaryFile, DecodesUpToTheStoreCapacityThenReportsTheFullStore) {
  Fixture fx;
  std::vector<Frame> frames(kMaxRecords + 1, MakeFrame(0x97));  // type 23: no payload
  for (int i = 0; i < kMaxRecords + 1; ++i) test::SetBlockBits(frames[i], 1, 16, static_cast<std::uint32_t>(i % 65536));
  const auto path = fx.Write("big.vantrelbin", frames);
  EXPECT_EQ(fx.Load({path}), 1);
  EXPECT_EQ(fx.session.store.frameCount(), kMaxRecords);
  EXPECT_EQ(fx.session.store.Record(32768).values[0], 32767);  // past the old 16-bit limit
  EXPECT_EQ(fx.session.store.Record(kMaxRecords).values[0], (kMaxRecords - 1) % 65536);
  EXPECT_EQ(fx.session.view.frameSelector.max(), kMaxRecords);
  ASSERT_EQ(fx.Titles(), std::vector<std::string>{"Open Error"});
  EXPECT_NE(fx.host.messages[0].text.find("Error # 9"), std::string::npos);
}

TEST(LoadChosenFiles, RefusesALoadStartedDuringALoad) {
  Fixture fx;
  const auto path = fx.Write("a.vantrelbin", {MakeFrame(0x80), MakeFrame(0x80)});
  int nested = 0;
  fx.host.onPump = [&] {
    if (nested++ == 0) {
      EXPECT_EQ(LoadChosenFiles(fx.session, SourceFormat::Binary, {path}), -1);
      EXPECT_FALSE(LoadRawFrames(fx.session));
    }
  };
  fx.Load({path});
  EXPECT_EQ(fx.session.store.frameCount(), 2);
  EXPECT_FALSE(fx.session.rawMode);
}

TEST(LoadRawFrames, ReadsSecondSatelliteFramesOfTheLastFile) {
  Fixture fx;
  Frame sat2 = MakeFrame(0x4D);  // type 13: a message
  std::fill(sat2.begin() + 56, sat2.end(), 0x41);
  test::SetBlockBits(sat2, 317, 12, 3);
  test::SetBlockBits(sat2, 329, 12, 4);
  const auto a = fx.Write("a.vantrelbin", {MakeFrame(0x80)});
  const auto b = fx.Write("b.vantrelbin", {MakeFrame(0x80), sat2, MakeFrame(0x40), MakeFrame(0x81)});
  fx.Load({b, a});
  ASSERT_EQ(fx.session.store.frameCount(), 3);
  fx.session.view.fitterMessages.Append("earlier\r\n");
  EXPECT_TRUE(LoadRawFrames(fx.session));
  const TelemetryStore& s = fx.session.store;
  EXPECT_TRUE(fx.session.rawMode);
  ASSERT_EQ(s.frameCount(), 2);
  EXPECT_EQ(s.Record(1).values[57], 5);
  EXPECT_EQ(s.wodCount(), 1);  // the type-0 frame completed a set of the held chunks
  EXPECT_EQ(fx.session.view.fitterMessages.text().rfind("earlier\r\nFM1: 4141", 0), 0u);
  EXPECT_EQ(fx.session.view.valueBox[57], "5");
  EXPECT_EQ(fx.session.view.frameCounter, "#1 / 2");
}

TEST(LoadRawFrames, NoSecondSatelliteFramesAndErrors) {
  Fixture fx;
  const auto path = fx.Write("sat1.vantrelbin", {MakeFrame(0x80)});
  fx.Load({path});
  EXPECT_TRUE(LoadRawFrames(fx.session));
  EXPECT_TRUE(fx.session.rawMode);
  EXPECT_EQ(fx.session.store.frameCount(), 0);
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].text, "no Vantrel-2 telemetry found");

  fx.host.messages.clear();
  std::filesystem::remove(path);
  EXPECT_FALSE(LoadRawFrames(fx.session));
  EXPECT_EQ(fx.Titles(), std::vector<std::string>{"Open Error"});
}

}  // namespace
}  // namespace vantrel
