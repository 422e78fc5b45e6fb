#pragma once
// Reading text recordings: lines handed out without copying, from large
// blocks, and whole files. Open and read failures raise the numbered errors
// of FileError, as the frame files do.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class TextLines {
 public:
  explicit TextLines(const std::string& path);  // raises on open failure
  ~TextLines();
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  // The next line without its line end (LF, or CR LF); a last line without a
  // line end counts. False at the end. The view lives until the next call.
  // Raises on a read failure.
  bool Next(std::string_view& line);

 private:
  bool Fill();
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
};

// The whole file as one text; raises on an open or read failure.
std::string ReadTextFile(const std::string& path);

// Lines of a text: cut at every LF, a CR right before it dropped; a last piece
// without a line end is a line, the empty piece after a final line end is not.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace vantrel
