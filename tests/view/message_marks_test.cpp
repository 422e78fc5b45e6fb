// Each fitter message keeps the record and moment of its frame, whichever
// reader met it, and loses its record when the store is emptied without it.
#include <gtest/gtest.h>

#include <vector>

#include "sources/batch.h"
#include "sources/raw_reader.h"
#include "sources/reader_fixture.h"
#include "state/view_state.h"
#include "test_support.h"
#include "view/chart_time.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;

std::vector<MessageMark> Marks(const Session& session) {
  const std::span<const MessageMark> marks = session.view.fitterMessageMarks.Of(session.view.fitterMessages);
  return {marks.begin(), marks.end()};
}

// A message frame of the given type whose payload reads text.
Frame MessageFrame(std::uint8_t type, char letter) {
  Frame f = MakeFrame(static_cast<std::uint8_t>(0x80 | type));
  std::fill(f.begin() + kPayloadOffset, f.end(), static_cast<std::uint8_t>(letter));
  return f;
}

TEST(MessageMarks, BinaryFramesMarkTheirRecordsWithoutTime) {
  test::ReaderFixture fx("marks_binary", SourceFormat::Binary);
  // Records 1..5: a frame, a message, a frame of the second satellite (no
  // record), a frame, two messages.
  const std::vector<Frame> frames = {MakeFrame(0x80), MessageFrame(13, 'A'), MakeFrame(0x40),
                                     MakeFrame(0x81), MessageFrame(17, 'B'), MessageFrame(21, 'C')};
  test::WriteBytes(fx.dir / "m.vantrelbin", frames);
  ASSERT_EQ(fx.Load({(fx.dir / "m.vantrelbin").string()}), 0);
  ASSERT_EQ(fx.session.store.frameCount(), 5);
  const std::vector<MessageMark> expected = {{2, 0, false}, {4, 0, false}, {5, 0, false}};
  EXPECT_EQ(Marks(fx.session), expected);

  // The raw values of the file: the messages before stay without their
  // records, the second satellite's message marks its own.
  Frame sat2 = MakeFrame(0x4D);
  std::fill(sat2.begin() + kPayloadOffset, sat2.end(), 0x41);
  test::WriteBytes(fx.dir / "m.vantrelbin", {MakeFrame(0x40), sat2});
  ASSERT_TRUE(LoadRawFrames(fx.session));
  const std::vector<MessageMark> raw = {{0, 0, false}, {0, 0, false}, {0, 0, false}, {2, 0, false}};
  EXPECT_EQ(Marks(fx.session), raw);
}

TEST(MessageMarks, LogLinesMarkTheirRecordsAndMoments) {
  test::ReaderFixture fx("marks_log", SourceFormat::Log);
  const std::string path =
      fx.Write("m.log", test::LogText({test::LogLine("14.03.2026", "12 1204013 23:59:45").Text(),
                                       test::LogLine("14.03.2026", "14 1204014 23:59:59", "4F4B").Text(),
                                       test::LogLine("15.03.2026", "13 1204015 00:00:14", "4142").Text()}));
  ASSERT_EQ(fx.Load({path}), 0);
  ASSERT_EQ(fx.session.view.fitterMessages.text(), "FM2: OK\r\n\r\nFM1: AB\r\n\r\n");
  const std::int64_t midnight = *ParseMoment("2026-03-15 00:00:00", 0);
  const std::vector<MessageMark> expected = {{2, midnight - 1, true}, {3, midnight + 14, true}};
  EXPECT_EQ(Marks(fx.session), expected);
  // A new batch clears the messages, and their marks with them.
  ASSERT_EQ(fx.Load({fx.Write("none.log", test::LogText({}))}), 0);
  EXPECT_TRUE(Marks(fx.session).empty());
}

// A frame's record follows its payload (binary, SatNOGS, raw) or comes
// before it (log lines); the frame's end settles which. Marks of an
// earlier text count as none.
TEST(MessageMarks, SettledByTheFrameItsOwn) {
  AppendOnlyText text;
  MessageMarks marks;
  text.Append("FM1: a\r\n\r\n");
  marks.Add(text, 4, std::nullopt);  // a frame whose record comes after its payload
  EXPECT_EQ(marks.Of(text)[0].record, 5);
  marks.Settle(5);
  text.Append("FM2: b\r\n\r\n");
  marks.Add(text, 6, 100);  // a log line: its record 6 came first
  marks.Settle(6);
  text.Append("FM3: c\r\n\r\n");
  marks.Add(text, 6, std::nullopt);  // a raw frame: no end settles it
  text.Append("FM4: d\r\n\r\n");
  marks.Add(text, 7, std::nullopt);
  marks.Settle(20);  // another frame's end settles nothing of them
  const std::vector<MessageMark> expected = {{5, 0, false}, {6, 100, true}, {7, 0, false}, {8, 0, false}};
  EXPECT_EQ(std::vector<MessageMark>(marks.Of(text).begin(), marks.Of(text).end()), expected);
  const std::uint64_t revision = marks.revision();
  marks.ForgetRecords();
  EXPECT_GT(marks.revision(), revision);
  EXPECT_EQ(marks.Of(text)[1], (MessageMark{0, 100, true}));
  text.Clear();
  EXPECT_TRUE(marks.Of(text).empty());
  text.Append("FM1: e\r\n\r\n");
  marks.Add(text, 0, std::nullopt);
  ASSERT_EQ(marks.Of(text).size(), 1u);
  EXPECT_EQ(marks.Of(text)[0].record, 1);
}

}  // namespace
}  // namespace vantrel
