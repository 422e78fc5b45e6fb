#pragma once
// Log files of another ground-station decoder: one comma-separated line per
// frame, values already decoded, the payload in hexadecimal.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sources/log_number.h"
#include "state/session.h"

namespace vantrel {

// Reads a log file: every line after the first that contains "VANtrel-1"
// becomes a record, its payload goes to the payload assembly, and its day
// joins dayList's list. The lines passed over and the lines read in part
// are noted in the quality collector. A file that cannot be read shows
// "Open Error" and gives false; what was read before stays.
bool LoadLogFile(Session& session, const std::string& path);

// The lines after a log file's header, decoded one at a time as LoadLogFile
// decodes them: a line that contains "VANtrel-1" becomes a record. For a
// reader that gets the file in pieces (following a recording being written).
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
