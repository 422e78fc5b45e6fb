#include "view/number_text.h"

#include <charconv>
#include <cmath>

namespace vantrel {
namespace {

void AppendWithSeparator(std::string& out, const char* first, const char* last, std::string_view sep) {
  for (const char* p = first; p != last; ++p) {
    if (*p == '.')
      out.append(sep);
    else
      out.push_back(*p == 'e' ? 'E' : *p);
  }
}

}  // namespace

std::string IntegerText(double v) {
  double r = std::nearbyint(v);  // the default rounding mode sends halves to even
  if (r == 0) r = 0;             // no "-0"
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 0);
  return std::string(buf, res.ptr);
}

void AppendTwoDecimalText(std::string& out, double v, std::string_view sep) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  const char* first = buf;
  // A negative value that rounds to zero is written without its sign.
  if (buf[0] == '-' && std::string_view(buf + 1, res.ptr) == "0.00") ++first;
  AppendWithSeparator(out, first, res.ptr, sep);
}

void AppendGeneralNumberText(std::string& out, double v, std::string_view sep) {
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  AppendWithSeparator(out, buf, res.ptr, sep);
}

std::string TwoDecimalText(double v, std::string_view sep) {
  std::string out;
  AppendTwoDecimalText(out, v, sep);
  return out;
}

std::string GeneralNumberText(double v, std::string_view sep) {
  std::string out;
  AppendGeneralNumberText(out, v, sep);
  return out;
}

}  // namespace vantrel
