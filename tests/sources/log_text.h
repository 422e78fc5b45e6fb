#pragma once
// Builds decoder log and SatNOGS lines as text for the reader tests.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "test_support.h"

namespace vantrel::test {

// A log frame line: field 2 the date, field 3 the satellite, field 4 the
// frame type and time, value fields "0", field 80 the payload in hex.
struct LogLine {
  std::array<std::string, 81> fields;
  LogLine(const std::string& date = "2021-03-04 10:00:00", const std::string& typeAndTime = "05 10:00:00",
          const std::string& hex = std::string(400, '0')) {
    fields.fill("0");
    fields[0] = "RX1";
    fields[1] = "17";
    fields[2] = date;
    fields[3] = "VANtrel-1";
    fields[4] = typeAndTime;
    fields[80] = hex;
  }
  LogLine& Set(int field, const std::string& text) {
    fields[field] = text;
    return *this;
  }
  std::string Text() const {
    std::string line;
    for (const std::string& f : fields) line += f + ",";
    return line + "end";
  }
};

inline const std::string kLogHeader = "Station,Serial,Date,VANtrel-1,Time,values...";

// The header and the lines, each followed by CR LF.
inline std::string LogText(const std::vector<std::string>& lines) {
  std::string text = kLogHeader + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A SatNOGS line: time stamp, separator, the frame in upper-case hex.
inline std::string SatnogsLine(const std::string& time19, const Frame& frame) {
  std::string line = time19 + ",";
  char hex[3];
  for (std::uint8_t b : frame) {
    std::snprintf(hex, sizeof hex, "%02X", b);
    line += hex;
  }
  return line;
}

}  // namespace vantrel::test
