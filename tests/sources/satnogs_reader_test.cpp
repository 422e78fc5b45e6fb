#include "sources/satnogs_reader.h"

#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "sources/batch.h"
#include "sources/reader_fixture.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;
using test::SatnogsLine;

struct Fixture : test::ReaderFixture {
  Fixture() : ReaderFixture("satnogs", SourceFormat::Satnogs) {}
};

// A first-satellite frame whose real-time slot 0 holds n.
Frame Numbered(std::uint32_t n, std::uint8_t header = 0x81) {
  Frame f = MakeFrame(header);
  test::SetBlockBits(f, 1, 16, n);
  return f;
}

std::string Time(int n) { return "2021-03-04 10:00:0" + std::to_string(n); }

TEST(LoadSatnogsFile, LinesAreTakenFromTheLastToTheFirst) {
  // CR LF, LF alone, and a last line without a line end all give every line.
  for (const char* end : {"\r\n", "\n", ""}) {
    Fixture fx;
    std::string text;
    for (int n = 1; n <= 3; ++n) text += SatnogsLine(Time(n), Numbered(n)) + (n < 3 ? "\r\n" : end);
    fx.session.view.frameSelector.SetEnabled(false);
    ASSERT_EQ(fx.Load({fx.Write("pass.csv", text)}), 0);
    ASSERT_EQ(fx.session.store.frameCount(), 3) << "end " << end;
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(fx.Record(r).values[0], 4 - r);
      EXPECT_EQ(fx.Record(r).time, Time(4 - r));  // exactly the first 19 characters
    }
    const ViewState& view = fx.session.view;
    EXPECT_TRUE(view.frameSelector.enabled());
    EXPECT_EQ(view.frameSelector.max(), 3);
    EXPECT_EQ(view.timeLabel, Time(3));
    EXPECT_EQ(fx.session.decode.frameTimeText, Time(1));
    EXPECT_EQ(fx.host.busyCalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(fx.host.messages.empty());
  }
}

TEST(LoadSatnogsFile, ManyLinesAcrossReadBlocks) {
  Fixture fx;
  std::string text;
  constexpr int kLines = 2500;  // about 1.3 MB: lines cross the reader's blocks
  for (int n = 1; n <= kLines; ++n) text += SatnogsLine(Time(n % 10), Numbered(n)) + (n % 3 ? "\r\n" : "\n");
  ASSERT_EQ(fx.Load({fx.Write("long.csv", text)}), 0);
  ASSERT_EQ(fx.session.store.frameCount(), kLines);
  for (int r = 1; r <= kLines; ++r) ASSERT_EQ(fx.Record(r).values[0], kLines + 1 - r) << r;
  EXPECT_EQ(fx.Record(kLines).time, Time(1));
}

TEST(LoadSatnogsFile, PassesOverOtherSatellitesAndShortLines) {
  Frame message = MakeFrame(0x4D);  // second satellite, type 13 with a text
  message[56] = 'H';
  message[57] = 'i';
  const std::string full = SatnogsLine(Time(1), Numbered(1));
  std::string extra = SatnogsLine(Time(2), Numbered(2)) + "FFFF";  // digits after the 512th are not read
  std::string odd = SatnogsLine(Time(3), Numbered(3));
  odd.back() = 'x';
  odd.pop_back();  // 511 digits: the last one is a pair of its own
  const std::string text = full + "\r\n" + SatnogsLine(Time(4), message) + "\r\n" + "\r\n" +
                           full.substr(0, full.size() - 2) + "\r\n" + extra + "\r\n" + odd + "\r\n";
  Fixture fx;
  ASSERT_EQ(fx.Load({fx.Write("mixed.csv", text)}), 0);
  ASSERT_EQ(fx.session.store.frameCount(), 3);
  EXPECT_EQ(fx.Record(1).values[0], 3);
  EXPECT_EQ(fx.Record(2).values[0], 2);
  EXPECT_EQ(fx.Record(3).values[0], 1);
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "");  // the 0x4D line reached no payload handling
}

TEST(LoadSatnogsFile, PairsReadAsHexToLongDoes) {
  Fixture fx;
  std::string line = SatnogsLine(Time(1), Numbered(0));
  line.replace(20 + 2, 4, "5GG1");  // bytes 1 and 2: "5G" is 5, "G1" is 0
  ASSERT_EQ(fx.Load({fx.Write("hex.csv", line + "\r\n")}), 0);
  ASSERT_EQ(fx.session.store.frameCount(), 1);
  EXPECT_EQ(fx.Record(1).values[0], 0x0500);
}

TEST(LoadSatnogsFile, AppendsToTheStore) {
  Fixture fx;
  const auto path = fx.Write("a.csv", SatnogsLine(Time(1), Numbered(7)) + "\r\n");
  ASSERT_EQ(fx.Load({path}), 0);
  fx.session.view.fitterMessages.Append("kept");
  ASSERT_EQ(fx.Load({path}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 2);
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "kept");
}

TEST(LoadSatnogsFile, FullStoreAndUnreadableFiles) {
  Fixture fx;
  for (int i = 1; i < kMaxRecords; ++i) fx.session.store.AppendRecord();
  Frame message = MakeFrame(0x8D);
  message[56] = 'O';
  message[57] = 'K';
  // Taken last to first: the number-2 frame is the last record the store takes.
  const std::string text = SatnogsLine(Time(1), message) + "\r\n" + SatnogsLine(Time(2), Numbered(2)) + "\r\n";
  ASSERT_EQ(LoadSatnogsFile(fx.session, fx.Write("full.csv", text)), true);
  EXPECT_EQ(fx.session.store.frameCount(), kMaxRecords);
  EXPECT_EQ(fx.Record(kMaxRecords).values[0], 2);
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "FM1: OK\r\n\r\n");  // the refused frame's payload is still handled

  Fixture missing;
  const std::string path = (missing.dir / "none.csv").string();
  EXPECT_EQ(missing.Load({path}), 1);
  ASSERT_EQ(missing.host.messages.size(), 1u);
  EXPECT_EQ(missing.host.messages[0].title, "Open Error");
  EXPECT_EQ(missing.host.messages[0].text,
            "The following error with " + path + " occured: \r\nError # 53\r\nFile not found");

  Fixture empty;
  EXPECT_EQ(empty.Load({empty.Write("empty.csv", "")}), 0);
  ASSERT_EQ(empty.host.messages.size(), 1u);
  EXPECT_EQ(empty.host.messages[0].text, "no Vantrel-1 telemetry found");
}

}  // namespace
}  // namespace vantrel
