#pragma once
// Small helpers for building frames and files in tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "state/decode_context.h"
#include "state/telemetry_store.h"

namespace vantrel::test {

using Frame = std::array<std::uint8_t, kFrameBytes>;

// A frame with the given header byte and everything else 0.
inline Frame MakeFrame(std::uint8_t header) {
  Frame f{};
  f[0] = header;
  return f;
}

// Writes value into the real-time block at 1-based block bit firstBit.
inline void SetBlockBits(Frame& f, int firstBit, int width, std::uint32_t value) {
  for (int i = 0; i < width; ++i) {
    const int p = firstBit + i;  // block bit p lies in byte 1 + (p-1)/8 at bit 7 - (p-1)%8
    const int byte = 1 + (p - 1) / 8;
    const int bit = 7 - (p - 1) % 8;
    const bool one = (value >> (width - 1 - i)) & 1u;
    if (one)
      f[byte] |= static_cast<std::uint8_t>(1u << bit);
    else
      f[byte] &= static_cast<std::uint8_t>(~(1u << bit));
  }
}

// Writes value into the payload bits (0-based bit position within bytes 56..255).
inline void SetPayloadBits(Frame& f, int pos, int width, std::uint32_t value) {
  for (int i = 0; i < width; ++i) {
    const int p = pos + i;
    const int byte = 56 + p / 8;
    const int bit = 7 - p % 8;
    if ((value >> (width - 1 - i)) & 1u)
      f[byte] |= static_cast<std::uint8_t>(1u << bit);
    else
      f[byte] &= static_cast<std::uint8_t>(~(1u << bit));
  }
}

// A fresh, empty directory under the system's temporary folder, removed
// again when the test program ends.
inline std::filesystem::path FreshDir(const std::string& name) {
  struct Cleanup {
    std::vector<std::filesystem::path> dirs;
    ~Cleanup() {
      std::error_code ec;
      for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
  };
  static Cleanup cleanup;
  const auto dir = std::filesystem::temp_directory_path() / ("vantrel-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  cleanup.dirs.push_back(dir);
  return dir;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<Frame>& frames, std::size_t extra = 0) {
  std::ofstream out(path, std::ios::binary);
  for (const Frame& f : frames) out.write(reinterpret_cast<const char*>(f.data()), f.size());
  for (std::size_t i = 0; i < extra; ++i) out.put('\x55');
}

// Writes text as it is; returns the path.
inline std::string WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path.string();
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of text, each without its line end (lineEnd: "\n" or "\r\n").
inline std::vector<std::string> SplitLines(const std::string& text, std::string_view lineEnd = "\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(lineEnd, start)) != std::string::npos; start = end + lineEnd.size())
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

}  // namespace vantrel::test
