// The chunk helper: every chunk once, in order, whichever thread formats it;
// what formatting raises reaches the writer; a writer that stops early stops
// the helper.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "export/ordered_chunks.h"

namespace vantrel {
namespace {

void FormatChunk(int chunk, LineBuffer& buffer) {
  // Chunks of very different lengths, every seventh longer than a helper's buffer.
  const std::string line = "chunk " + std::to_string(chunk) + "\n";
  const int lines = chunk % 7 == 6 ? 50000 : 1 + chunk * 10;
  for (int i = 0; i < lines; ++i) buffer.Append(line);
}

TEST(ChunkHelper, WritesEveryChunkInOrder) {
  constexpr int kChunks = 40;
  ChunkHelper helper(kChunks, FormatChunk);
  ASSERT_TRUE(helper.Start());
  std::string written, expected;
  for (int chunk = 0; chunk < kChunks; ++chunk) {
    LineBuffer own(nullptr);
    FormatChunk(chunk, own);
    expected += own.contents();
    if (ChunkHelper::IsHelpers(chunk)) {
      written += helper.TakeNext();
      helper.Release();
    } else {
      written += own.contents();
    }
  }
  EXPECT_TRUE(written == expected);
}

TEST(ChunkHelper, ARaisedErrorReachesTheWriter) {
  ChunkHelper helper(12, [](int chunk, LineBuffer& buffer) {
    if (chunk == 5) throw std::runtime_error("no memory");
    FormatChunk(chunk, buffer);
  });
  ASSERT_TRUE(helper.Start());
  int taken = 0;
  try {
    for (;; ++taken) {
      helper.TakeNext();
      helper.Release();
    }
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no memory");
  }
  EXPECT_EQ(taken, 3);  // chunks 1, 2 and 4 come before it
}

TEST(ChunkHelper, StopsWhenTheWriterStopsEarly) {
  // The helper waits for buffers that are never released; going out of
  // scope must stop it rather than hang.
  ChunkHelper helper(300, FormatChunk);
  ASSERT_TRUE(helper.Start());
  helper.TakeNext();
}

}  // namespace
}  // namespace vantrel
