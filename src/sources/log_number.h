#pragma once
// The numbers of a decoder log's value fields, read the same whatever the
// locale and exactly rounded.
#include <cstddef>
#include <string_view>

namespace vantrel {

// The value of a log field: the number at its start. Blanks, tabs and line
// feeds are ignored wherever they stand; an optional sign, digits with one "."
// as the decimal point (whatever the locale) and an optional exponent; no
// number gives 0, and so does a number beyond the range of a double.
double ReadLogNumber(std::string_view text);
// ReadLogNumber that also gives the count of characters read, up to the
// first that is neither part of the number nor ignored: a text read whole
// holds nothing but a number.
double ReadLogNumber(std::string_view text, std::size_t& read);

// The fast reading of a text that is a number alone in the form a log
// writes it: an optional "-", digits and at most one "." (longer numbers
// also with an exponent). True with ReadLogNumber's value; false, value left
// alone, for any other text, which ReadLogNumber then reads.
bool ReadPlainLogNumber(std::string_view text, double& value);

}  // namespace vantrel
