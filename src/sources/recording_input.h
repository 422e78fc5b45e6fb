#pragma once
// The bytes of a recording as they come, and the only cutting of them into
// frames and lines. A RecordingInput reads a file on from the bytes it has
// read so far, block by block, and hands each block's whole frames or lines
// on; the bytes of a frame or line not yet whole wait at the front of its
// buffer for the rest. A whole load reads on to the file's end once and then
// takes what waits as the file's end (a last line without a line end, or
// bytes shorter than a frame); following reads on at every wake and leaves
// it waiting.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "sources/frame_file.h"
#include "sources/read_buffer.h"

namespace vantrel {

// A line without its line end: LF, or CR LF.
inline std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

class RecordingInput {
 public:
  // The most bytes of the last whole frame or line that lastUnit() keeps.
  static constexpr std::size_t kLastUnitBytes = 4096;

  // Opens path (raising the numbered open errors); reads nothing yet. With
  // keepLastUnit, lastUnit() holds the end of the last whole frame or line.
  RecordingInput(const std::string& path, std::size_t blockBytes, bool keepLastUnit = false);
  RecordingInput(const RecordingInput&) = delete;
  RecordingInput& operator=(const RecordingInput&) = delete;

  // Reads what the file holds beyond the bytes read, up to its end (a read
  // of nothing, or a short one once knownSize bytes are in), and while more()
  // says so copies each whole 256-byte frame into frame and runs step().
  // Returns the bytes read; raises the read error.
  template <class More, class Step>
  std::size_t ReadFrames(std::uint64_t knownSize, std::uint8_t* frame, const More& more, const Step& step) {
    return ReadOn(knownSize, more, [&](const char* data, std::size_t size, std::size_t& last) {
      std::size_t at = 0;
      for (; size - at >= static_cast<std::size_t>(kFrameBytes) && more(); at += kFrameBytes) {
        std::memcpy(frame, data + at, kFrameBytes);
        step();
      }
      last = at - std::min<std::size_t>(at, kFrameBytes);
      return at;
    });
  }
  // The same for text: while more() says so, line(text) runs for each whole
  // line, cut at LF, without its line end.
  template <class More, class Line>
  std::size_t ReadLines(std::uint64_t knownSize, const More& more, const Line& line) {
    return ReadOn(knownSize, more, [&](const char* data, std::size_t size, std::size_t& last) {
      std::size_t at = 0;
      while (const void* lf = std::memchr(data + at, '\n', size - at)) {
        if (!more()) break;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
        line(WithoutCr(std::string_view(data + at, end - at)));
        last = at;
        at = end + 1;
      }
      return at;
    });
  }
  // At the end of a whole load: what waits is the file's last line, which
  // has no line end; line(text) runs for it when anything waits.
  template <class Line>
  void TakeLastLine(const Line& line) {
    if (start_ == end_) return;
    const std::string_view rest = pending();
    start_ = end_;
    line(WithoutCr(rest));
  }

  // The bytes read that wait for the rest of their frame or line.
  std::string_view pending() const { return {buffer_.data() + start_, end_ - start_}; }
  // The last whole frame or line taken, with its line end (its last
  // kLastUnitBytes at most); it ends right before pending().
  std::string_view lastUnit() const { return lastUnit_; }
  std::uint64_t bytesRead() const { return offset_; }
  std::uint64_t size() const { return file_.size(); }  // when it was opened
  int fd() const { return file_.fd(); }

 private:
  // Reads block by block; after each block cut(data, size, last) takes the
  // whole units at the front of what waits, returns the bytes it took and
  // sets last to where the last of them began.
  template <class More, class Cut>
  std::size_t ReadOn(std::uint64_t knownSize, const More& more, const Cut& cut) {
    std::size_t read = 0;
    bool atEnd = false;
    while (const std::size_t n = Fill(knownSize, atEnd)) {
      read += n;
      const char* data = buffer_.data() + start_;
      std::size_t last = 0;
      const std::size_t taken = cut(data, end_ - start_, last);
      if (keepLastUnit_ && taken > 0) {
        const std::size_t kept = std::min(taken - last, kLastUnitBytes);
        lastUnit_.assign(data + taken - kept, kept);
      }
      start_ += taken;
      if (!more()) break;
    }
    return read;
  }
  // Reads the next block after the waiting bytes; 0 at the end, which it
  // notes in atEnd.
  std::size_t Fill(std::uint64_t knownSize, bool& atEnd);

  InputFile file_;
  ReadBuffer buffer_;
  bool keepLastUnit_;
  std::uint64_t offset_ = 0;  // bytes read from the file
  std::size_t start_ = 0, end_ = 0;
  std::string lastUnit_;
};

}  // namespace vantrel
