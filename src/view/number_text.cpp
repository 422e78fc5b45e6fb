/*
 * Produces the integer, two-decimal and general number texts with std::to_chars, replacing each
 * '.' with the caller's separator and each 'e' with 'E'. kDigitQuads is the digit table that the
 * header's fast two-decimal writer reads, and WriteTwoDecimalExact is that writer's fallback.
 */
#include "view/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vantrel {
namespace {

// There is no bounds check: out needs room for the input, with each '.' widened to sep.size()
// characters.
char* CopyWithSeparator(char* out, const char* first, const char* last, std::string_view sep) {
  for (const char* p = first; p != last; ++p) {
    if (*p == '.') {
      std::memcpy(out, sep.data(), sep.size());
      out += sep.size();
    } else {
      *out++ = *p == 'e' ? 'E' : *p;
    }
  }
  return out;
}

void AppendWithSeparator(std::string& out, const char* first, const char* last, std::string_view sep) {
  char buf[kMaxTwoDecimalChars + 64];
  // Separators longer than 16 characters skip the fixed buffer and are appended character by
  // character.
  if (sep.size() > 16) {  // an odd separator: no fixed buffer
    for (const char* p = first; p != last; ++p) {
      if (*p == '.')
        out.append(sep);
      else
        out.push_back(*p == 'e' ? 'E' : *p);
    }
    return;
  }
  out.append(buf, CopyWithSeparator(buf, first, last, sep));
}

}  // namespace

namespace number_text_detail {

namespace {

constexpr std::array<std::uint32_t, 10000> MakeDigitQuads() {
  std::array<std::uint32_t, 10000> quads{};
  for (std::uint32_t n = 0; n < 10000; ++n) {
    // Byte i holds digit i: 42 stores '0','0','4','2' from the lowest byte up, which reads "0042"
    // in memory on a little-endian machine.
    quads[n] = (n / 1000 + '0') | (n / 100 % 10 + '0') << 8 | (n / 10 % 10 + '0') << 16 | (n % 10 + '0') << 24;
  }
  return quads;
}

}  // namespace

// constinit makes the table constant-initialised, so inline writers in other files never see it
// before it is filled.
constinit const std::array<std::uint32_t, 10000> kDigitQuads = MakeDigitQuads();

// The exact two-decimal text by the general conversion: slow, but right for
// every double (halves of the stored binary value go to the even neighbour).
char* WriteTwoDecimalExact(char* out, double v, std::string_view sep) {
  char buf[kMaxTwoDecimalChars + 8];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  const char* first = buf;
  if (buf[0] == '-' && std::string_view(buf + 1, res.ptr) == "0.00") ++first;
  return CopyWithSeparator(out, first, res.ptr, sep);
}

}  // namespace number_text_detail

std::string IntegerText(double v) {
  double r = std::nearbyint(v);  // the default rounding mode sends halves to even
  // -0.4 rounds to -0, which compares equal to 0 and is replaced by +0.
  if (r == 0) r = 0;             // no "-0"
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 0);
  return std::string(buf, res.ptr);
}

void AppendTwoDecimalText(std::string& out, double v, std::string_view sep) {
  char buf[kMaxTwoDecimalChars + 16];
  if (sep.size() <= 16) {
    out.append(buf, WriteTwoDecimalText(buf, v, sep));
  } else {  // an odd, long separator
    AppendWithSeparator(out, buf, WriteTwoDecimalText(buf, v, "."), sep);
  }
}

void AppendGeneralNumberText(std::string& out, double v, std::string_view sep) {
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  // The text has 15 significant digits with trailing zeros dropped: 0.1 + 0.2 gives "0.3", and
  // 1e20 gives "1e+20", which becomes "1E+20" when copied.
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
