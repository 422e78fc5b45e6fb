// The readers' buffers are lent from a pool and serve file after file:
// readers alive at the same time must never share one.
#include <gtest/gtest.h>

#include "sources/frame_file.h"
#include "sources/text_file.h"
#include "test_support.h"

namespace vantrel {
namespace {

TEST(ReadBuffers, ReadersAliveAtOnceKeepTheirOwnBytes) {
  const auto dir = test::FreshDir("read-buffers");
  const std::string a = test::WriteText(dir / "a.txt", "a1\na2\n");
  const std::string b = test::WriteText(dir / "b.txt", "b1\nb2\nb3");
  const std::string longLine(3 << 20, 'x');  // grows a buffer beyond a block
  const std::string big = test::WriteText(dir / "big.txt", longLine + "\nend");
  test::WriteBytes(dir / "f.bin", {test::MakeFrame(1), test::MakeFrame(2)});

  std::string_view line;
  TextLines first(a);
  ASSERT_TRUE(first.Next(line));
  EXPECT_EQ(line, "a1");
  {
    ReverseTextLines backwards(b);
    FrameFile frames((dir / "f.bin").string());
    test::Frame frame{};
    ASSERT_TRUE(backwards.Previous(line));
    EXPECT_EQ(line, "b3");
    ASSERT_TRUE(frames.Next(frame));
    EXPECT_EQ(frame[0], 1);
    TextLines large(big);
    ASSERT_TRUE(large.Next(line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(large.Next(line));
    EXPECT_EQ(line, "end");
    ASSERT_TRUE(backwards.Previous(line));
    EXPECT_EQ(line, "b2");
    ASSERT_TRUE(frames.Next(frame));
    EXPECT_EQ(frame[0], 2);
  }
  ASSERT_TRUE(first.Next(line));
  EXPECT_EQ(line, "a2");
  EXPECT_FALSE(first.Next(line));

  // A buffer handed on keeps nothing of its last file.
  TextLines again(b);
  for (const char* want : {"b1", "b2", "b3"}) {
    ASSERT_TRUE(again.Next(line));
    EXPECT_EQ(line, want);
  }
  EXPECT_FALSE(again.Next(line));
}

}  // namespace
}  // namespace vantrel
