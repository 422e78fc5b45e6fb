#pragma once
// Calendar dates as day numbers (days since 1970-01-01, proleptic Gregorian),
// so that a record's date and time of day make one UTC moment in seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The day number of a record without a date.
inline constexpr std::int32_t kNoDay = INT32_MIN;
inline constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

struct CivilDate {
  int year;
  int month;  // 1..12
  int day;    // 1..31
};

std::int32_t DayNumber(const CivilDate& date);
CivilDate DateOfDay(std::int32_t dayNumber);

// The date of a log line's date field ("DD.MM.YYYY" or "DD/MM/YYYY") or of a
// time stamp's first ten characters ("YYYY-MM-DD"). kNoDay for any other
// form or a date that does not exist.
std::int32_t DayOfLogDate(std::string_view field);
std::int32_t DayOfIsoDate(std::string_view text);

// "YYYY-MM-DD".
std::string IsoDateText(std::int32_t dayNumber);
// "hh:mm:ss" of a moment's time of day.
std::string TimeOfDayText(std::int64_t utcSeconds);

}  // namespace vantrel
