// The text readers scan their files a block at a time, and the log reader
// its lines 64 bytes at a time: where a block ends must not change what is read.
#include <gtest/gtest.h>

#include "sources/reader_fixture.h"
#include "sources/text_file.h"

namespace vantrel {
namespace {

using test::LogLine;

void ExpectSameRecords(const Session& got, const Session& want, const std::string& what) {
  ASSERT_EQ(got.store.frameCount(), want.store.frameCount()) << what;
  for (int n = 1; n <= want.store.frameCount(); ++n) {
    EXPECT_EQ(got.store.Record(n).time, want.store.Record(n).time) << what << " record " << n;
    EXPECT_EQ(got.store.Record(n).values, want.store.Record(n).values) << what << " record " << n;
  }
  EXPECT_EQ(got.view.fitterMessages.text(), want.view.fitterMessages.text()) << what;
  EXPECT_EQ(got.view.dayList.items(), want.view.dayList.items()) << what;
}

// Where a block may end in text: every offset within 18 bytes of a line end
// (inside CR LF, right after it, at the start of a 16-byte step), and every
// 37th offset between.
std::vector<std::size_t> EdgeShifts(const std::string& text) {
  std::vector<std::size_t> shifts;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    bool nearEnd = false;
    for (std::size_t d = 0; d <= 18 && !nearEnd; ++d)
      nearEnd = (i + d < text.size() && text[i + d] == '\n') || (i >= d + 1 && text[i - d - 1] == '\n');
    if (nearEnd || i % 37 == 0 || i == text.size()) shifts.push_back(i);
  }
  return shifts;
}

// Two frame lines with a value in every field and a message payload.
std::string TwoLogLines() {
  std::string text;
  for (int n = 1; n <= 2; ++n) {
    LogLine line("2021-03-0" + std::to_string(n) + " 10:00:00", n == 1 ? "05 10:00:01" : "13 10:00:02", "48656C6C6F");
    for (int f = 5; f < 80; ++f) line.Set(f, std::to_string(f * n) + ".25");
    text += line.Text() + "\r\n";
  }
  return text;
}

TEST(BlockEdge, LogLinesReadTheSameWhereverABlockEnds) {
  const std::string lines = TwoLogLines();
  test::ReaderFixture want("block-edge-log", SourceFormat::Log);
  ASSERT_EQ(want.Load({want.Write("plain.log", "h\r\n" + lines)}), 0);
  ASSERT_EQ(want.session.store.frameCount(), 2);

  // A header line fills the first block but for `shift` bytes of the lines.
  const std::string header(kTextBlockBytes, 'h');
  test::ReaderFixture got("block-edge-log-padded", SourceFormat::Log);
  for (std::size_t shift : EdgeShifts(lines)) {
    const std::string text = header.substr(shift + 2) + "\r\n" + lines;
    ASSERT_EQ(got.Load({got.Write("padded.log", text)}), 0);
    ExpectSameRecords(got.session, want.session, "block ends " + std::to_string(shift) + " bytes into the lines");
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(BlockEdge, SatnogsLinesReadTheSameWhereverABlockEnds) {
  test::Frame a = test::MakeFrame(0x85), b = test::MakeFrame(0x8D);
  test::SetBlockBits(a, 1, 16, 1234);
  for (int i = 56; i < 256; ++i) b[i] = static_cast<std::uint8_t>('A' + i % 26);
  const std::string lines =
      test::SatnogsLine("2021-03-04 10:00:01", a) + "\r\n" + test::SatnogsLine("2021-03-04 10:00:02", b) + "\r\n";
  test::ReaderFixture want("block-edge-satnogs", SourceFormat::Satnogs);
  ASSERT_EQ(want.Load({want.Write("plain.csv", lines + "x\r\n")}), 0);
  ASSERT_EQ(want.session.store.frameCount(), 2);

  // A last line (passed over) fills the first block read from the end but for
  // `shift` bytes of the lines before it.
  const std::string last(kTextBlockBytes, 'x');
  for (std::size_t shift : EdgeShifts(lines)) {
    test::ReaderFixture got("block-edge-satnogs-padded", SourceFormat::Satnogs);
    ASSERT_EQ(got.Load({got.Write("padded.csv", lines + last.substr(shift + 1) + "\r\n")}), 0);
    ExpectSameRecords(got.session, want.session, "block ends " + std::to_string(shift) + " bytes before the last line");
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(BlockEdge, LogFieldsAtEveryAlignment) {
  // Blanks before a value are ignored, so every line stores the same values
  // while its commas move through every position of a 64-byte window.
  test::ReaderFixture fx("block-edge-align", SourceFormat::Log);
  std::vector<std::string> lines;
  for (int blanks = 0; blanks < 64; ++blanks) {
    LogLine line("2021-03-04 10:00:00", "05 10:00:00", "80FF");
    for (int f = 5; f < 80; ++f) line.Set(f, std::to_string(f));
    line.Set(5, std::string(static_cast<std::size_t>(blanks), ' ') + "5");
    lines.push_back(line.Text());
  }
  ASSERT_EQ(fx.Load({fx.Write("align.log", test::LogText(lines))}), 0);
  ASSERT_EQ(fx.session.store.frameCount(), 64);
  for (int n = 1; n <= 64; ++n) {
    EXPECT_EQ(fx.Record(n).values, fx.Record(1).values) << "record " << n;
    EXPECT_EQ(fx.Record(n).time, "05 10:00:00 UTC");
  }
  EXPECT_EQ(fx.Record(1).values[0], 5);
  EXPECT_EQ(fx.Record(1).values[57], 79);
}

}  // namespace
}  // namespace vantrel
