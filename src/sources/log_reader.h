#pragma once
// Log files of another ground-station decoder: one comma-separated line per
// frame, values already decoded, the payload in hexadecimal.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sources/incremental_source.h"
#include "sources/log_number.h"
#include "state/session.h"

namespace vantrel {

// Reads a log file: every line after the first that contains "VANtrel-1"
// becomes a record, its payload goes to the payload assembly, and its day
// is reported (DayRead). The lines passed over and the lines read in part
// are reported with their reasons. A file that cannot be read reports
// OpenFailed and gives false; what was read before stays.
bool LoadLogFile(Session& session, const std::string& path);

// The incremental reading of a decoder log (see IncrementalSource).
std::unique_ptr<IncrementalSource> OpenLogSource(Session& session, const std::string& path, bool following);

// The header rule of a decoder log: its first line is a header, never a
// frame. Each line in turn, counted in lines: header(text) for the first,
// line(text) for the others.
template <class Header, class Line>
void TakeLogLine(std::uint64_t& lines, std::string_view text, const Header& header, const Line& line) {
  if (lines++ == 0)
    header(text);
  else
    line(text);
}

// The lines after a log file's header, decoded one at a time: a line that
// contains "VANtrel-1" becomes a record, any other is passed over with its
// reason.
class LogLineDecoder {
 public:
  explicit LogLineDecoder(Session& session);
  ~LogLineDecoder();
  LogLineDecoder(const LogLineDecoder&) = delete;
  LogLineDecoder& operator=(const LogLineDecoder&) = delete;

  // One whole line without its line end.
  void Decode(std::string_view line);

 private:
  struct Scratch;
  Session& session_;
  std::unique_ptr<Scratch> scratch_;
};

// The day text of a log line: the first 10 characters of field 2. False when
// the line has no field 2.
bool DayOfLogLine(std::string_view line, std::string_view& day);

// The words the log writes for some values, replaced by their digits.
std::string ReplaceLogWords(std::string_view field);

}  // namespace vantrel
