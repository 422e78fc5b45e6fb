/*
 * Converts between civil dates and day numbers counted from 1970-01-01, and parses and formats the
 * date and time texts of log lines. The parsers check separators and digits, then check the month
 * and day against the month's length before converting. Any failure gives kNoDay. Formatting
 * converts with DateOfDay and writes fixed-width fields with snprintf.
 */
#include "state/calendar.h"

#include <cstdio>

namespace vantrel {
namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12. CheckedDay tests the month before it gets here.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Digits only; -1 when any character is not a digit.
int Digits(std::string_view text) {
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    // The fields read here have at most four digits, so n cannot overflow.
    n = n * 10 + (c - '0');
  }
  return n;
}

std::int32_t CheckedDay(int y, int m, int d) {
  // The || order means DaysInMonth sees only months 1..12. A date such as 29.02.1900 gives kNoDay.
  if (y < 0 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return kNoDay;
  return DayNumber({y, m, d});
}

}  // namespace

// Days from civil: the year is counted from March, so that the leap day ends it.
std::int32_t DayNumber(const CivilDate& date) {
  // January and February count as the last months of the previous March-based year.
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  // Rounds down for negative years, so each era is a whole 400-year cycle of 146097 days.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  // Days since March 1 of that year: March gives (0 + 2) / 5 = 0 and April gives (153 + 2) / 5 =
  // 31.
  const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Check: 1970-01-01 gives era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 584388 +
  // 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate DateOfDay(std::int32_t dayNumber) {
  const std::int32_t z = dayNumber + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int dayOfEra = z - era * 146097;
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int mp = (5 * dayOfYear + 2) / 153;
  const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  // A month of January or February belongs to the civil year after the March-based one.
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int32_t DayOfLogDate(std::string_view field) {
  if (field.size() < 10) return kNoDay;
  // Only the first ten characters are checked, so a time may follow the date.
  field = field.substr(0, 10);
  const char sep = field[2];
  // Both separators must be the same character, so "01.02/2024" is rejected.
  if ((sep != '.' && sep != '/') || field[5] != sep) return kNoDay;
  const int d = Digits(field.substr(0, 2));
  const int m = Digits(field.substr(3, 2));
  const int y = Digits(field.substr(6, 4));
  if (d < 0 || m < 0 || y < 0) return kNoDay;
  return CheckedDay(y, m, d);
}

std::int32_t DayOfIsoDate(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return kNoDay;
  const int y = Digits(text.substr(0, 4));
  const int m = Digits(text.substr(5, 2));
  const int d = Digits(text.substr(8, 2));
  if (d < 0 || m < 0 || y < 0) return kNoDay;
  return CheckedDay(y, m, d);
}

std::string IsoDateText(std::int32_t dayNumber) {
  const CivilDate date = DateOfDay(dayNumber);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string TimeOfDayText(std::int64_t utcSeconds) {
  // The double modulo keeps a negative moment within the day: -1 becomes 86399, "23:59:59".
  const std::int64_t t = (utcSeconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(t / 3600), static_cast<int>(t / 60 % 60),
                static_cast<int>(t % 60));
  return text;
}

}  // namespace vantrel
