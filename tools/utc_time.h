#pragma once
// UTC calendar arithmetic for the generator: seconds since 1970-01-01 00:00:00
// to and from civil dates, with the texts the recordings use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::gen {

struct CivilTime {
  int year, month, day, hour, minute, second;
};

CivilTime ToCivil(std::int64_t unixSeconds);
std::int64_t FromCivil(const CivilTime& civil);
// "YYYY-MM-DD HH:MM:SS"; empty when the text is not a valid time of that form.
std::optional<std::int64_t> ParseUtc(std::string_view text);

std::string IsoText(std::int64_t unixSeconds);        // "YYYY-MM-DD HH:MM:SS"
std::string DayText(std::int64_t unixSeconds);        // "DD.MM.YYYY"
std::string TimeOfDayText(std::int64_t unixSeconds);  // "HH:MM:SS"

}  // namespace vantrel::gen
