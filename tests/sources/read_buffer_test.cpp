// The readers' buffers are lent from a pool and serve file after file:
// readers alive at the same time must never share one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sources/recording_input.h"
#include "sources/text_file.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Every line of input, the last one without a line end too.
std::vector<std::string> AllLines(RecordingInput& input) {
  std::vector<std::string> lines;
  const auto take = [&](std::string_view line) { lines.emplace_back(line); };
  input.ReadLines(
      input.size(), [] { return true; }, take);
  input.TakeLastLine(take);
  return lines;
}

TEST(ReadBuffers, ReadersAliveAtOnceKeepTheirOwnBytes) {
  const auto dir = test::FreshDir("read-buffers");
  const std::string a = test::WriteText(dir / "a.txt", "a1\na2\na3 waits");
  const std::string b = test::WriteText(dir / "b.txt", "b1\nb2\nb3");
  const std::string longLine(3 << 20, 'x');  // grows a buffer beyond a block
  const std::string big = test::WriteText(dir / "big.txt", longLine + "\nend");
  test::WriteBytes(dir / "f.bin", {test::MakeFrame(1), test::MakeFrame(2)});

  RecordingInput first(a, kTextBlockBytes);
  std::vector<std::string> firstLines;
  first.ReadLines(
      first.size(), [] { return true; }, [&](std::string_view line) { firstLines.emplace_back(line); });
  EXPECT_EQ(firstLines, (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(first.pending(), "a3 waits");
  {
    std::string_view line;
    ReverseTextLines backwards(b);
    RecordingInput frames((dir / "f.bin").string(), kTextBlockBytes);
    test::Frame frame{};
    std::vector<int> headers;
    ASSERT_TRUE(backwards.Previous(line));
    EXPECT_EQ(line, "b3");
    frames.ReadFrames(
        frames.size(), frame.data(), [] { return true; }, [&] { headers.push_back(frame[0]); });
    EXPECT_EQ(headers, (std::vector<int>{1, 2}));
    RecordingInput large(big, kTextBlockBytes);
    EXPECT_EQ(AllLines(large), (std::vector<std::string>{longLine, "end"}));
    ASSERT_TRUE(backwards.Previous(line));
    EXPECT_EQ(line, "b2");
  }
  EXPECT_EQ(first.pending(), "a3 waits");

  // A buffer handed on keeps nothing of its last file.
  RecordingInput again(b, kTextBlockBytes);
  EXPECT_EQ(AllLines(again), (std::vector<std::string>{"b1", "b2", "b3"}));
}

}  // namespace
}  // namespace vantrel
