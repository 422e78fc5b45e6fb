/*
 * Converts between UTC seconds since 1970 and proleptic Gregorian dates purely by arithmetic, and
 * formats the three text forms the recordings use. ToCivil splits seconds into days and time of
 * day with a flooring division, so times before 1970 still get a time of day in 0..86399. ParseUtc
 * checks the strict pattern and field ranges, converts, and then converts back to reject dates
 * past the end of their month.
 */
#include "utc_time.h"

#include <cstdio>

namespace vantrel::gen {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counts years from March so the leap day ends a year; e.g. 1970-01-01 becomes year 1969 with
  // doy 306, and the result is 0.
  y -= m <= 2;
  // An era is a 400-year cycle of 146097 days; subtracting 399 floors the division for negative
  // years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil on the same March-based eras: it finds era, year of era and March-based
// day, then shifts months back to January-based.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds toward negative infinity: FloorDiv(-1, 86400) is -1, where plain division gives 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

CivilTime ToCivil(std::int64_t unixSeconds) {
  const std::int64_t days = FloorDiv(unixSeconds, 86400);
  // rest is always in 0..86399; for -1 it is 86399, which reads as 23:59:59 on 1969-12-31.
  const std::int64_t rest = unixSeconds - days * 86400;
  CivilTime c{};
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest / 60 % 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

std::int64_t FromCivil(const CivilTime& c) {
  return DaysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

std::optional<std::int64_t> ParseUtc(std::string_view text) {
  // Exactly "DDDD-DD-DD DD:DD:DD".
  static constexpr std::string_view kPattern = "0000-00-00 00:00:00";
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  const auto num = [&](std::size_t pos, std::size_t len) {
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const CivilTime c{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  // Digits alone cannot be negative, so only these upper and lower bounds need checking; every
  // four-digit year passes.
  if (c.month < 1 || c.month > 12 || c.day < 1 || c.hour > 23 || c.minute > 59 || c.second > 59) return std::nullopt;
  const std::int64_t t = FromCivil(c);
  // An out-of-range day such as 31 April converts to 1 May, so comparing the day after the round
  // trip detects it.
  if (ToCivil(t).day != c.day) return std::nullopt;  // 31 April and the like
  return t;
}

std::string IsoText(std::int64_t unixSeconds) {
  const CivilTime c = ToCivil(unixSeconds);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

std::string DayText(std::int64_t unixSeconds) {
  const CivilTime c = ToCivil(unixSeconds);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", c.day, c.month, c.year);
  return buf;
}

std::string TimeOfDayText(std::int64_t unixSeconds) {
  const CivilTime c = ToCivil(unixSeconds);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", c.hour, c.minute, c.second);
  return buf;
}

}  // namespace vantrel::gen
