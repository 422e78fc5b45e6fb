#pragma once
// The bytes of a recording as they come, and the only cutting of them into
// frames and lines. A RecordingInput reads a file on from the bytes it has
// read so far, block by block, and hands each block's whole frames or lines
// to the format's units; the bytes of a frame or line not yet whole wait at
// the front of its buffer for the rest. A whole load reads on to the file's
// end once and then takes the rest as its end (a last line without a line
// end, or bytes shorter than a frame); following reads on at every wake and
// leaves the rest waiting.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "sources/frame_file.h"
#include "sources/read_buffer.h"

namespace vantrel {

class RecordingInput {
 public:
  // Opens path (raising the numbered open errors); reads nothing yet.
  RecordingInput(const std::string& path, std::size_t blockBytes);
  RecordingInput(const RecordingInput&) = delete;
  RecordingInput& operator=(const RecordingInput&) = delete;

  // Reads what the file holds beyond the bytes read, up to its end: a read
  // of nothing, or a short one once knownSize bytes are in. After each block
  // units.Take(data, size) takes the whole frames or lines at the front of
  // the waiting bytes and returns how many bytes it took; once
  // units.stopped() the reading ends. Returns the bytes read; raises the
  // read error.
  template <class Units>
  std::size_t ReadOn(Units& units, std::uint64_t knownSize) {
    std::size_t read = 0;
    bool atEnd = false;
    while (const std::size_t n = Fill(knownSize, atEnd)) {
      read += n;
      start_ += units.Take(buffer_.data() + start_, end_ - start_);
      if (units.stopped()) break;
    }
    return read;
  }
  // The same up to the size the file had when it was opened (a whole load).
  template <class Units>
  std::size_t ReadAll(Units& units) {
    return ReadOn(units, file_.size());
  }

  // The bytes read that wait for the rest of their frame or line.
  std::string_view pending() const { return {buffer_.data() + start_, end_ - start_}; }
  std::uint64_t bytesRead() const { return offset_; }
  std::uint64_t size() const { return file_.size(); }  // when it was opened
  int fd() const { return file_.fd(); }

 private:
  // Reads the next block after the waiting bytes; 0 at the end, which it
  // notes in atEnd.
  std::size_t Fill(std::uint64_t knownSize, bool& atEnd);

  InputFile file_;
  ReadBuffer buffer_;
  std::uint64_t offset_ = 0;  // bytes read from the file
  std::size_t start_ = 0, end_ = 0;
};

// Cuts a block of a binary recording into 256-byte frames: while more() says
// so, each whole frame is copied into frame and step() runs. Returns the
// bytes of the frames taken.
template <class More, class Step>
std::size_t CutFrames(const char* data, std::size_t size, std::uint8_t* frame, const More& more, const Step& step) {
  std::size_t at = 0;
  for (; size - at >= static_cast<std::size_t>(kFrameBytes) && more(); at += kFrameBytes) {
    std::memcpy(frame, data + at, kFrameBytes);
    step();
  }
  return at;
}

// A line without its line end: LF, or CR LF.
inline std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Cuts a block of text into lines at LF: while more() says so, line(text)
// runs for each whole line, without its line end. Returns the bytes of the
// lines taken, with their line ends. The last line of a file, which has no
// line end, is WithoutCr of what waits at the end (when anything waits).
template <class More, class Line>
std::size_t CutLines(const char* data, std::size_t size, const More& more, const Line& line) {
  std::size_t at = 0;
  while (const void* lf = std::memchr(data + at, '\n', size - at)) {
    if (!more()) break;
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
    line(WithoutCr(std::string_view(data + at, end - at)));
    at = end + 1;
  }
  return at;
}

}  // namespace vantrel
