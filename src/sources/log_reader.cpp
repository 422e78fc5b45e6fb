#include "sources/log_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "decode/bit_text.h"
#include "decode/payload_assembler.h"
#include "sources/frame_file.h"
#include "sources/reader_steps.h"
#include "sources/text_file.h"
#include "state/errors.h"

namespace vantrel {
namespace {

constexpr std::string_view kFrameMarker = "VANtrel-1";
constexpr int kFieldsRead = 81;  // fields 0..80; later ones are not read
constexpr int kDayField = 2;
constexpr int kTimeField = 4;
constexpr int kPayloadField = 80;
constexpr std::size_t kDayChars = 10;

// The channel a value field fills, -1 for the fields that are not read.
constexpr std::array<int, kFieldsRead> kChannelOfField = [] {
  std::array<int, kFieldsRead> c{};
  c.fill(-1);
  int channel = 0;
  for (int f = 5; f <= 21; ++f) c[f] = channel++;       // 0..16
  for (int f = 23; f <= 39; f += 2) c[f] = channel++;   // 17..25
  for (int f = 41; f <= 43; ++f) c[f] = channel++;      // 26..28
  for (int f = 45; f <= 48; ++f) c[f] = channel++;      // 29..32
  for (int f = 50; f <= 58; f += 2) c[f] = channel++;   // 33..37
  for (int f = 60; f <= 79; ++f) c[f] = channel++;      // 38..57
  return c;
}();
static_assert(kChannelOfField[79] == 57 && kChannelOfField[60] == 38 && kChannelOfField[43] == 28);

struct WordReplacement {
  std::string_view word;
  std::string_view digit;
};
// In the order they are applied.
constexpr std::array<WordReplacement, 7> kWords = {{
    {"Watchdog", "3"}, {"MPPT", "1"}, {"OK", "1"}, {"OFF", "0"}, {"ON", "1"}, {"Disabled", "0"}, {"Deployed", "1"},
}};

// A field can hold one of the words only if it holds one of their first letters.
bool MayHoldWord(std::string_view field) {
  for (char c : field)
    if (c == 'W' || c == 'M' || c == 'O' || c == 'D') return true;
  return false;
}

// Digits are gathered while the mantissa stays below this (no overflow of 64 bits).
constexpr std::uint64_t kMantissaLimit = 1'000'000'000'000'000'000ull;
// Every whole number up to 2^53 is an exact double.
constexpr std::uint64_t kExactMantissa = 1ull << 53;

constexpr bool IsIgnoredInNumber(char c) { return c == ' ' || c == '\t' || c == '\n'; }

constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number's characters without the ignored ones, for the exact conversion.
double ReadNumberExactly(const char* p, const char* expEnd) {
  char small[64];
  std::string large;
  char* out = small;
  if (expEnd - p > static_cast<std::ptrdiff_t>(sizeof small)) {
    large.resize(static_cast<std::size_t>(expEnd - p));
    out = large.data();
  }
  char* const first = out;
  for (; p < expEnd; ++p)
    if (!IsIgnoredInNumber(*p) && *p != '+') *out++ = *p;
  double value = 0;
  const auto result = std::from_chars(first, out, value);
  return result.ec == std::errc() ? value : 0.0;
}

// One byte from a pair of characters as HexToLong reads them: the leading
// hexadecimal digits, 0 when there are none.
std::uint8_t PairValue(char a, char b) {
  const int high = HexDigit(a);
  if (high < 0) return 0;
  const int low = HexDigit(b);
  return static_cast<std::uint8_t>(low < 0 ? high : high * 16 + low);
}

std::uint8_t SingleValue(char a) {
  const int d = HexDigit(a);
  return static_cast<std::uint8_t>(d < 0 ? 0 : d);
}

bool IsFitterType(int type) {
  switch (type) {
    case 13: case 14: case 15: case 17: case 18: case 19: case 21: case 22: case 23: return true;
    default: return false;
  }
}

int SplitFields(std::string_view line, std::array<std::string_view, kFieldsRead>& fields) {
  int n = 0;
  const char* p = line.data();
  const char* const end = p + line.size();
  while (n < kFieldsRead) {
    const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
    if (!comma) {
      fields[n++] = std::string_view(p, static_cast<std::size_t>(end - p));
      break;
    }
    fields[n++] = std::string_view(p, static_cast<std::size_t>(comma - p));
    p = comma + 1;
  }
  return n;
}

// Scratch space kept from line to line, so the hot path allocates nothing.
struct LineScratch {
  std::array<std::string_view, kFieldsRead> fields;
  std::vector<std::uint8_t> payload;
  int lastDay = -1;  // index in Combo1's list of the day of the line before
};

void AddDay(ViewState& view, std::string_view day, LineScratch& scratch) {
  std::vector<std::string>& items = view.Combo1.items;
  if (scratch.lastDay >= 0 && scratch.lastDay < static_cast<int>(items.size()) && items[scratch.lastDay] == day)
    return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == day) {
      scratch.lastDay = static_cast<int>(i);
      return;
    }
  }
  items.emplace_back(day);
  scratch.lastDay = static_cast<int>(items.size()) - 1;
}

// Two characters of field 4, blanks trimmed, read as a number and rounded
// to a whole number (halves to the even neighbour).
void ReadFrameType(TelemetryStore& store, std::string_view timeField) {
  std::string_view text = timeField.substr(0, 2);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  store.frameType = static_cast<std::int16_t>(std::nearbyint(ReadLogNumber(text)));
}

void ReadPayloadField(TelemetryStore& store, std::string_view hex, LineScratch& scratch) {
  if (IsFitterType(store.frameType)) {
    store.fitterText.clear();
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      const std::uint8_t code = PairValue(hex[i], hex[i + 1]);
      if (code >= 20 && code <= 126) store.fitterText.push_back(static_cast<char>(code));
    }
    return;
  }
  std::vector<std::uint8_t>& bytes = scratch.payload;
  bytes.clear();
  std::size_t i = 0;
  for (; i + 1 < hex.size(); i += 2) bytes.push_back(PairValue(hex[i], hex[i + 1]));
  if (i < hex.size()) bytes.push_back(SingleValue(hex[i]));
  store.bitBuffer.AssignBytes(bytes);
}

void ReadFrameLine(Session& session, std::string_view line, LineScratch& scratch) {
  TelemetryStore& store = session.store;
  ViewState& view = session.view;

  // A full store refuses the record: the line's time and values are not
  // stored, its payload still goes to the assembly.
  int number = 0;
  try {
    store.AppendRecord();
    number = store.frameCount();
  } catch (const VantrelError& error) {
    if (error.number() != kErrStoreFull) throw;
  }
  FrameProgressStep(session);
  // Window events may have run: look the record up again.
  RealtimeRecord* record = number >= 1 && number <= store.frameCount() ? &store.MutableRecord(number) : nullptr;

  std::array<std::string_view, kFieldsRead>& fields = scratch.fields;
  const int count = SplitFields(line, fields);

  if (count > kTimeField) {
    store.frameTimeText.assign(fields[kTimeField]).append(" UTC");
    if (record) record->time = store.frameTimeText;
    view.Label8 = store.frameTimeText;
  }
  if (count > kDayField) AddDay(view, fields[kDayField].substr(0, kDayChars), scratch);

  if (record) {
    const int last = std::min(count, kPayloadField);
    for (int f = 5; f < last; ++f) {
      const int channel = kChannelOfField[f];
      if (channel < 0) continue;
      const std::string_view field = fields[f];
      record->values[channel] = MayHoldWord(field) ? ReadLogNumber(ReplaceLogWords(field)) : ReadLogNumber(field);
    }
  }

  if (count > kTimeField) ReadFrameType(store, fields[kTimeField]);

  // The payload: a message text for the message types, otherwise the bits.
  if (IsFitterType(store.frameType))
    store.fitterText.clear();
  else
    store.bitBuffer.clear();
  if (count > kPayloadField) ReadPayloadField(store, fields[kPayloadField], scratch);

  try {
    AssemblePayloadKeepingRecords(session);
  } catch (const VantrelError&) {
    // Any other failure of the assembly skips this line's payload only.
  }
}

}  // namespace

double ReadLogNumber(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto skip = [&] {
    while (p < end && IsIgnoredInNumber(*p)) ++p;
  };
  skip();
  const char* const start = p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  std::uint64_t mantissa = 0;
  int exp10 = 0;
  bool anyDigit = false, point = false, exact = true;
  for (skip(); p < end; skip()) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (mantissa < kMantissaLimit) {
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        if (point) --exp10;
      } else {
        exact = false;
      }
      ++p;
    } else if (c == '.' && !point) {
      point = true;
      ++p;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;

  // Exponent: only when digits follow the marker.
  const char* expEnd = p;
  long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    skip();
    bool expNegative = false;
    if (p < end && (*p == '+' || *p == '-')) {
      expNegative = *p == '-';
      ++p;
    }
    bool expDigits = false;
    for (skip(); p < end && *p >= '0' && *p <= '9'; skip()) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
      expDigits = true;
      ++p;
    }
    if (expDigits) {
      expEnd = p;
      if (expNegative) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }

  if (mantissa == 0 && exact) return 0.0;
  const long total = exp10 + exponent;
  if (exact && mantissa <= kExactMantissa && total >= -22 && total <= 22) {
    // Both factors are exact doubles, so one operation rounds correctly.
    const double m = static_cast<double>(mantissa);
    const double value = total >= 0 ? m * kPow10[total] : m / kPow10[-total];
    return negative ? -value : value;
  }
  return ReadNumberExactly(start, expEnd);
}

std::string ReplaceLogWords(std::string_view field) {
  std::string text(field);
  for (const WordReplacement& r : kWords) {
    std::string::size_type at = 0;
    while ((at = text.find(r.word, at)) != std::string::npos) {
      text.replace(at, r.word.size(), r.digit);
      at += r.digit.size();
    }
  }
  return text;
}

bool LoadLogFile(Session& session, const std::string& path) {
  ViewState& view = session.view;
  session.readerPath = path;
  SetBusy(session, true);
  view.MnuShowOnlyValidData = false;
  try {
    TextLines lines(path);
    view.Text4 = path;
    std::string_view line;
    if (lines.Next(line)) {  // the first line is a header, never a frame
      LineScratch scratch;
      while (lines.Next(line))
        if (line.find(kFrameMarker) != std::string_view::npos) ReadFrameLine(session, line, scratch);
    }
  } catch (const VantrelError& error) {
    session.host.ShowMessage(OpenErrorText(path, error), "Open Error", MessageIcon::Critical);
    SetBusy(session, false);
    ReportRefusedSets(session);
    return false;
  }
  SetBusy(session, false);
  FinishLoad(session, "no Vantrel-1 telemetry found");
  return true;
}

}  // namespace vantrel
