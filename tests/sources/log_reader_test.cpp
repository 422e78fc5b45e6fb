/*
 * Tests the log reader through the shared reader fixture: each test builds log text from LogLine
 * and LogText, writes it to the fixture's directory and loads it as a batch. The result of Load is
 * checked, then the records in the store, the decode context, the view state and the host's
 * messages. The cases cover word-to-digit replacement, how fields map to channels, frame type and
 * payload handling, line ends, short lines, unreadable files, the day list and a full store.
 */
#include "sources/log_reader.h"

#include <cmath>
#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "sources/batch.h"
#include "sources/reader_fixture.h"

namespace vantrel {
namespace {

using test::LogLine;
using test::LogText;

struct Fixture : test::ReaderFixture {
  // A setCapacity below kMaxSets limits how many WOD and HRD sets the store keeps.
  explicit Fixture(int setCapacity = kMaxSets) : ReaderFixture("log", SourceFormat::Log, setCapacity) {}
};

// Words become digits case-sensitively, and ReadLogNumber then reads the result: "OK OK" becomes
// "1 1", read as 11 because the blank is skipped, while "on" stays a word and reads as 0.
TEST(ReplaceLogWords, WordsBecomeDigits) {
  struct Case {
    const char* field;
    double value;
  } cases[] = {
      {"Watchdog", 3}, {"MPPT", 1}, {"OK", 1},  {"OFF", 0}, {"ON", 1},    {"Disabled", 0},
      {"Deployed", 1}, {"on", 0},   {"xON", 0}, {"ONE", 1}, {"OFFON", 1}, {"OK OK", 11},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLogNumber(ReplaceLogWords(c.field)), c.value) << c.field;
  EXPECT_EQ(ReplaceLogWords("OFFON"), "01");
  EXPECT_EQ(ReplaceLogWords("WatchdogMPPT"), "31");
}

TEST(LoadLogFile, FrameLinesFillRecordsByTheFieldTable) {
  Fixture fx;
  LogLine first("2021-03-04 10:00:00", "05 10:00:00");
  for (int f = 5; f <= 79; ++f) first.Set(f, std::to_string(f * 10));
  first.Set(19, "Watchdog").Set(72, "ON").Set(73, "OFF").Set(14, "1.5");
  const LogLine second("2021-03-05 00:01:02", "07 00:01:02");
  const auto path =
      fx.Write("a.log", LogText({first.Text(), "status line without the marker", "vantrel-1,x,y,z", second.Text()}));
  fx.session.view.frameSelector.SetEnabled(false);
  ASSERT_EQ(fx.Load({path}), 0);

  const TelemetryStore& store = fx.session.store;
  ASSERT_EQ(store.frameCount(), 2);
  // The record's time is the type-and-time field with " UTC" added.
  EXPECT_EQ(fx.Record(1).time, "05 10:00:00 UTC");
  EXPECT_EQ(fx.Record(2).time, "07 00:01:02 UTC");
  // Value fields -> channels; fields 22..40 even, 44, 49, 51, ..., 59 are not read.
  std::vector<std::pair<int, int>> fieldOfChannel;
  for (int f = 5; f <= 21; ++f) fieldOfChannel.push_back({f - 5, f});
  // As an example, channel 17 takes field 23 and channel 25 takes field 39; the odd fields between
  // them are the ones left unread.
  for (int i = 0; i < 9; ++i) fieldOfChannel.push_back({17 + i, 23 + 2 * i});
  for (int i = 0; i < 3; ++i) fieldOfChannel.push_back({26 + i, 41 + i});
  for (int i = 0; i < 4; ++i) fieldOfChannel.push_back({29 + i, 45 + i});
  for (int i = 0; i < 5; ++i) fieldOfChannel.push_back({33 + i, 50 + 2 * i});
  for (int f = 60; f <= 79; ++f) fieldOfChannel.push_back({f - 22, f});
  // Summed up, the runs give 17 + 9 + 3 + 4 + 5 + 20 = 58 channels.
  ASSERT_EQ(fieldOfChannel.size(), 58u);
  for (auto [channel, field] : fieldOfChannel) {
    double expected = field * 10;
    if (field == 19) expected = 3;
    if (field == 72) expected = 1;
    if (field == 73) expected = 0;
    if (field == 14) expected = 1.5;
    EXPECT_EQ(fx.Record(1).values[channel], expected) << "channel " << channel;
  }
  // Channels 58 and 59 have no field and keep 0.
  EXPECT_EQ(fx.Record(1).values[58], 0);
  EXPECT_EQ(fx.Record(1).values[59], 0);
  // The frame type comes from the last line read, "07 00:01:02".
  EXPECT_EQ(fx.session.decode.frameType, 7);

  const ViewState& view = fx.session.view;
  // Each day is the date field's text before the blank, listed once after "all days".
  EXPECT_EQ(view.dayList.items(), (std::vector<std::string>{"all days", "2021-03-04", "2021-03-05"}));
  EXPECT_FALSE(view.validOnly);
  EXPECT_EQ(view.statusLine, path);
  EXPECT_EQ(view.frameCounter, "#1 / 2");
  EXPECT_EQ(view.frameSelector.max(), 2);
  EXPECT_EQ(view.timeLabel, "05 10:00:00 UTC");  // the shown record, after the load
  // Channel 14 is field 19, and its box shows the word as written rather than the 3 that was
  // stored.
  EXPECT_EQ(view.valueBox[14], "Watchdog");
  EXPECT_EQ(view.chosenButton, 5);
  // Busy is switched on once and off once for the whole batch.
  EXPECT_EQ(fx.host.busyCalls, (std::vector<bool>{true, false}));
  EXPECT_GE(fx.host.pumps, 3);  // the batch's, then one per frame line
  EXPECT_TRUE(fx.host.messages.empty());
}

TEST(LoadLogFile, FrameTypeAndPayloadField) {
  const std::string hex400 = [] {
    std::string h;
    for (int i = 0; i < 200; ++i) h += "A5";
    return h;
  }();
  // A message of a block of text, one of none, one of both and a short end:
  // only bytes 20..126 are kept.
  const std::vector<std::uint8_t> message = [] {
    std::vector<std::uint8_t> b;
    for (char c : std::string("0123456789ABCDEF")) b.push_back(static_cast<std::uint8_t>(c));
    b.insert(b.end(), 16, 0);
    for (int v : {0x13, 0x14, 0x7E, 0x7F, 0x80, 0xFF, 0x41, 0x00, 0x7E, 0x20, 0x19, 0x42, 0x43, 0x01, 0x44, 0x7F})
      b.push_back(static_cast<std::uint8_t>(v));
    for (int v : {0x78, 0x79, 0x7A, 0x05}) b.push_back(static_cast<std::uint8_t>(v));  // "xyz", then no text
    return b;
  }();
  const std::string messageHex = [&] {
    std::string h;
    for (std::uint8_t v : message) h += "0123456789ABCDEF"[v >> 4], h += "0123456789ABCDEF"[v & 15];
    return h;
  }();
  struct Case {
    const char* typeAndTime;
    std::string hex;
    int frameType;
    std::string bits;    // expected bitBuffer; "keep" = the previous line's
    std::string fitter;  // expected fitterText; "keep" = the previous line's
  } cases[] = {
      {"13 10:00:00", "48692A7F", 13, "keep", "Hi*"},
      {"13 10:00:00", "486", 13, "keep", "H"},  // a last single digit is left out
      {"13 10:00:00", messageHex, 13, "keep",
       "0123456789ABCDEF\x14\x7E"
       "A\x7E \x19"
       "BCDxyz"},
      {"23:10", "4142", 23, "keep", "AB"},
      {"5 10:00:00", "ABC", 5,
       "101010110000"
       "1100",
       "keep"},  // a last single digit is a pair of its own
      {" 9", "G11G", 9,
       "00000000"
       "00000001",
       "keep"},  // pairs read as HexToLong does
      {"12:00", hex400, 12, "", "keep"},
      {"x1", "FF", 0, "11111111", "keep"},  // no number: type 0
  };
  for (const Case& c : cases) {
    Fixture fx;
    // This earlier line's payload "0F" gives the bits 00001111, which are what "keep" expects.
    const LogLine before("2021-03-04", "01 09:00:00", "0F");
    const auto path = fx.Write("t.log", LogText({before.Text(), LogLine("2021-03-04", c.typeAndTime, c.hex).Text()}));
    // Seeding the fitter text shows whether a line leaves it untouched.
    fx.session.decode.fitterText = "previous";
    ASSERT_EQ(fx.Load({path}), 0);
    const DecodeContext& store = fx.session.decode;
    EXPECT_EQ(store.frameType, c.frameType) << c.typeAndTime;
    EXPECT_EQ(fx.Record(2).time, std::string(c.typeAndTime) + " UTC");
    if (c.hex == hex400) {
      // The 400 digits are 200 bytes of A5, so they give 1600 bits.
      EXPECT_EQ(store.bitBuffer.size(), 1600u);
      EXPECT_EQ(store.bitBuffer.ToText().substr(0, 16), "1010010110100101");
    } else {
      EXPECT_EQ(store.bitBuffer.ToText(), c.bits == "keep" ? "00001111" : c.bits) << c.typeAndTime;
    }
    EXPECT_EQ(store.fitterText, c.fitter == "keep" ? "previous" : c.fitter) << c.typeAndTime;
  }
}

TEST(LoadLogFile, FitterMessagesAndSetsGoToTheAssembly) {
  Fixture fx;
  std::vector<std::string> lines;
  // Frame types 0 to 11 complete one WOD set, stamped with the time of the type 11 line.
  for (int t = 0; t <= 11; ++t)
    lines.push_back(LogLine("2021-03-04", (t < 10 ? "0" : "") + std::to_string(t) + " 10:00:00").Text());
  lines.push_back(LogLine("2021-03-04", "14 10:00:09", "4F4B").Text());
  const auto path = fx.Write("sets.log", LogText(lines));
  ASSERT_EQ(fx.Load({path}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 13);
  ASSERT_EQ(fx.session.store.wodCount(), 1);
  EXPECT_EQ(fx.session.store.Wod(1).time, "11 10:00:00 UTC");
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "FM2: OK\r\n\r\n");
}

TEST(LoadLogFile, LineEndsAndShortLines) {
  const std::string a = LogLine("2021-03-04", "03 01:00:00").Set(5, "11").Text();
  const std::string b = LogLine("2021-03-04", "03 02:00:00").Set(5, "22").Text();
  for (const std::string& text :
       {test::kLogHeader + "\r\n" + a + "\r\n" + b + "\r\n", test::kLogHeader + "\n" + a + "\n" + b,
        test::kLogHeader + "\r\n" + a + "\n" + b + "\r\n\r\n"}) {
    Fixture fx;
    ASSERT_EQ(fx.Load({fx.Write("ends.log", text)}), 0);
    ASSERT_EQ(fx.session.store.frameCount(), 2);
    EXPECT_EQ(fx.Record(1).values[0], 11);
    EXPECT_EQ(fx.Record(2).values[0], 22);
    EXPECT_EQ(fx.Record(2).time, "03 02:00:00 UTC");
  }

  // Missing fields: the record is handed out all the same; absent values stay 0,
  // the time and the frame type keep what the line before left.
  Fixture fx;
  const auto path =
      fx.Write("short.log", LogText({a, "x,y,2021-03-06,VANtrel-1", "VANtrel-1", "p,q,d,VANtrel-1,04 t,5,6,7"}));
  ASSERT_EQ(fx.Load({path}), 0);
  ASSERT_EQ(fx.session.store.frameCount(), 4);
  EXPECT_EQ(fx.Record(2).time, "");
  EXPECT_EQ(fx.Record(2).values, RealtimeRecord{}.values);
  EXPECT_EQ(fx.Record(4).time, "04 t UTC");
  EXPECT_EQ(fx.Record(4).values[2], 7);
  EXPECT_EQ(fx.Record(4).values[3], 0);
  EXPECT_EQ(fx.session.decode.frameType, 4);
  EXPECT_EQ(fx.session.decode.bitBuffer.size(), 0u);  // no field 80: the bits are emptied
  // Any text in the date field becomes a day, even "d"; the line with the marker alone adds none.
  EXPECT_EQ(fx.session.view.dayList.items(), (std::vector<std::string>{"all days", "2021-03-04", "2021-03-06", "d"}));
}

TEST(LoadLogFile, NoFrameLinesAndUnreadableFiles) {
  Fixture fx;
  const auto none = fx.Write("none.log", LogText({"just a status line", "another"}));
  // A file without frame lines is not counted as a failure, but it raises one "Confirm" message.
  EXPECT_EQ(fx.Load({none}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 0);
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].text, "no Vantrel-1 telemetry found");
  EXPECT_EQ(fx.host.messages[0].title, "Confirm");

  for (const std::string& bad : {(fx.dir / "missing.log").string(), fx.dir.string()}) {
    fx.host.messages.clear();
    const auto good = fx.Write("good.log", LogText({LogLine().Text()}));
    // With one unreadable file in the batch, Load returns 1.
    EXPECT_EQ(fx.Load({bad, good}), 1) << bad;
    EXPECT_EQ(fx.session.store.frameCount(), 1);  // the batch goes on with the next file
    ASSERT_EQ(fx.host.messages.size(), 1u);
    EXPECT_EQ(fx.host.messages[0].title, "Open Error");
    EXPECT_EQ(fx.host.messages[0].icon, MessageIcon::Critical);
    // rfind at position 0 checks that the message starts with this prefix.
    EXPECT_EQ(fx.host.messages[0].text.rfind("The following error with " + bad + " occured: \r\nError # ", 0), 0u);
  }
}

TEST(LoadLogFile, TwoFilesOfTheSameDayAddItOnce) {
  Fixture fx;
  const auto a = fx.Write("a.log", LogText({LogLine("2021-03-04 10:00").Text(), LogLine("2021-03-05 10:00").Text()}));
  // Days that are already listed are not added again, whatever order the files give them in.
  const auto b = fx.Write("b.log", LogText({LogLine("2021-03-05 23:00").Text(), LogLine("2021-03-04 23:00").Text()}));
  ASSERT_EQ(fx.Load({a, b}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 4);
  EXPECT_EQ(fx.session.view.dayList.items(), (std::vector<std::string>{"all days", "2021-03-04", "2021-03-05"}));
  ASSERT_EQ(fx.Load({b}), 0);  // a new batch keeps the day list
  EXPECT_EQ(fx.session.view.dayList.items().size(), 3u);
}

TEST(LoadLogFile, FullStoreKeepsReadingPayloads) {
  Fixture fx;
  std::string text = test::kLogHeader + "\r\n";
  // Fills the store exactly to kMaxRecords with type 01 lines; the type 13 line after them is
  // refused as a frame, but its payload "4869" still reaches the fitter messages as "Hi".
  for (int i = 1; i <= kMaxRecords; ++i) text += "a,b,2021-03-04,VANtrel-1,01 " + std::to_string(i) + "\r\n";
  text += LogLine("2021-03-04", "13 last", "4869").Text() + "\r\n";
  ASSERT_EQ(fx.Load({fx.Write("full.log", text)}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), kMaxRecords);
  EXPECT_EQ(fx.Record(kMaxRecords).time, "01 50000 UTC");
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "FM1: Hi\r\n\r\n");
  EXPECT_EQ(fx.session.view.frameSelector.max(), kMaxRecords);
  ASSERT_EQ(fx.host.messages.size(), 1u);  // the refused line is not lost silently
  EXPECT_EQ(fx.host.messages[0].text.find("The store holds no more frames (50000)"), 0u);

  // 4 WOD and 4 HRD cycles in each of two files, for a store of 3 sets of
  // each: 3 are kept, every record is read, and the full store is noted once,
  // in the status line, naming the file where it happened.
  Fixture sets(/*setCapacity=*/3);
  std::string cycles = test::kLogHeader + "\r\n";
  // Each cycle is 15 lines of types 0 to 12, 16 and 20; 4 cycles in each of two files make the 120
  // frames checked below.
  for (int c = 0; c < 4; ++c)
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 20})
      cycles += "a,b,2021-03-04,VANtrel-1," + std::to_string(t) + " x\r\n";
  const auto one = sets.Write("one.log", cycles);
  const auto two = sets.Write("two.log", cycles);
  ASSERT_EQ(sets.Load({one, two}), 0);
  EXPECT_EQ(sets.session.store.frameCount(), 2 * 4 * 15);
  EXPECT_EQ(sets.session.store.wodCount(), 3);
  EXPECT_EQ(sets.session.store.hrdCount(), 3);
  EXPECT_TRUE(sets.host.messages.empty());
  // The store fills while the first file is read, so the status line names that file.
  EXPECT_EQ(sets.session.view.statusLine.get(),
            "The store holds no more WOD or HRD sets (3 of each). Sets completed in " + one +
                " and later were not kept; the real-time frames were decoded.");
}

}  // namespace
}  // namespace vantrel
