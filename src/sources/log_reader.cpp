#include "sources/log_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "decode/bit_text.h"
#include "decode/hex_bytes.h"
#include "decode/payload_assembler.h"
#include "sources/frame_file.h"
#include "sources/log_number.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"
#include "sources/text_file.h"
#include "state/calendar.h"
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
  for (int f = 5; f <= 21; ++f) c[f] = channel++;      // 0..16
  for (int f = 23; f <= 39; f += 2) c[f] = channel++;  // 17..25
  for (int f = 41; f <= 43; ++f) c[f] = channel++;     // 26..28
  for (int f = 45; f <= 48; ++f) c[f] = channel++;     // 29..32
  for (int f = 50; f <= 58; f += 2) c[f] = channel++;  // 33..37
  for (int f = 60; f <= 79; ++f) c[f] = channel++;     // 38..57
  return c;
}();
static_assert(kChannelOfField[79] == 57 && kChannelOfField[60] == 38 && kChannelOfField[43] == 28);

struct WordReplacement {
  std::string_view word;
  std::string_view digit;
};
// In the order they are applied.
constexpr std::array<WordReplacement, 7> kWords = {{
    {"Watchdog", "3"},
    {"MPPT", "1"},
    {"OK", "1"},
    {"OFF", "0"},
    {"ON", "1"},
    {"Disabled", "0"},
    {"Deployed", "1"},
}};

// A field can hold one of the words only if it holds one of their first letters.
bool MayHoldWord(std::string_view field) {
  for (char c : field)
    if (c == 'W' || c == 'M' || c == 'O' || c == 'D') return true;
  return false;
}

// The log's payload is message text for the message frame types and for
// the type that the other decoder logs the same way; that one has no message
// prefix, so its text is set aside and never shown.
bool IsFitterType(int type) {
  const FrameContent content = FrameTypeOf(type).content;
  return content == FrameContent::FitterMessage || content == FrameContent::LoggedText;
}

// Bit i set where p[i] is a ",", for the 64 characters from p on; fewer at
// the line's end, whose characters after end count as none.
std::uint64_t CommaBits(const char* p, const char* end) {
  char tail[64];
  if (end - p < 64) {
    std::memset(tail, 0, sizeof tail);
    std::memcpy(tail, p, static_cast<std::size_t>(end - p));
    p = tail;
  }
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  const __m128i commas = _mm_set1_epi8(',');
  for (int k = 0; k < 4; ++k) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, commas)))} << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) bits |= std::uint64_t{p[i] == ','} << i;
#endif
  return bits;
}

// The fields of a line one after another, cut at ",": a frame line is gone
// through once. The commas are found 64 characters at a time, so that finding
// a field's end does not wait for the end of the field before it.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view line)
      : line_(line.data()), at_(line_), end_(line_ + line.size()), commas_(CommaBits(line_, end_)) {}

  // Whether a field is left: a line has one, and one more after each ",".
  bool More() const { return more_; }

  // The next field; only while More().
  std::string_view Next() {
    const char* const stop = FieldEnd();
    const std::string_view field(at_, static_cast<std::size_t>(stop - at_));
    if (stop == end_) {
      more_ = false;
    } else {
      at_ = stop + 1;
      commas_ &= commas_ - 1;
    }
    return field;
  }

 private:
  // The "," after the next field, or the line's end.
  const char* FieldEnd() {
    while (!commas_) {
      window_ += 64;
      if (window_ >= static_cast<std::size_t>(end_ - line_)) return end_;
      commas_ = CommaBits(line_ + window_, end_);
    }
    return line_ + window_ + std::countr_zero(commas_);
  }

  const char* const line_;
  const char* at_;
  const char* const end_;
  std::size_t window_ = 0;  // where the 64 characters of commas_ start
  std::uint64_t commas_;    // the commas of the window not yet passed
  bool more_ = true;
};

// Why a line without the frame marker is passed over: a status line says
// STATUS in its satellite field (field 3).
SkipReason PassedOverReason(std::string_view line) {
  if (line.find_first_not_of(" \t") == std::string_view::npos) return SkipReason::EmptyLine;
  std::size_t start = 0;
  for (int field = 0; field < 3; ++field) {
    start = line.find(',', start);
    if (start == std::string_view::npos) return SkipReason::OtherLine;
    ++start;
  }
  return line.substr(start, line.find(',', start) - start) == "STATUS" ? SkipReason::StatusLine : SkipReason::OtherLine;
}

// Scratch space kept from line to line, so the hot path allocates nothing.
struct LineScratch {
  std::vector<std::uint8_t> payload;
};

// What the log writes for a failed check: no number, but read as 0, which
// is what it means.
constexpr std::string_view kFailWord = "FAIL";

// A field that is one of the words is its digit; no earlier word occurs
// inside a later one, so the replacements in order give the same. bad is
// set when the field is more than words and a number.
double ReadFieldWithWords(std::string_view field, bool& bad) {
  for (const WordReplacement& r : kWords)
    if (field == r.word) return r.digit[0] - '0';
  const std::string text = ReplaceLogWords(field);
  std::size_t read = 0;
  const double number = ReadLogNumber(text, read);
  bad |= read != text.size();
  return number;
}

// The value of a value field. Most fields are a number and nothing else,
// or one of the words alone; a field read whole holds no letter of the
// words. bad is set for a field that holds no number (an empty one too) or
// more than one.
double ReadField(std::string_view field, bool& bad) {
  double value = 0;
  if (ReadPlainLogNumber(field, value)) return value;
  if (!field.empty() && field[0] >= 'A' && field[0] <= 'Z')
    for (const WordReplacement& r : kWords)
      if (field == r.word) return r.digit[0] - '0';
  std::size_t read = 0;
  const double number = ReadLogNumber(field, read);
  if (read == field.size()) {
    bad |= field.empty();
    return number;
  }
  if (!MayHoldWord(field)) {
    bad |= field != kFailWord;
    return number;
  }
  return ReadFieldWithWords(field, bad);
}

// Two characters of field 4, blanks trimmed, read as a number and rounded
// to a whole number (halves to the even neighbour).
void ReadFrameType(DecodeContext& context, std::string_view timeField) {
  std::string_view text = timeField.substr(0, 2);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  context.frameType = static_cast<std::int16_t>(std::nearbyint(ReadLogNumber(text)));
}

// The bytes of a message payload that are text (20 to 126), in order, into
// out; returns their count. Sixteen bytes at a time where all or none of
// them are text, as in most blocks of a message; otherwise each byte is
// written and the next goes after it only if it is kept, with no branch to
// mispredict.
std::size_t KeepTextBytes(const std::uint8_t* bytes, std::size_t size, char* out) {
  std::size_t kept = 0, k = 0;
#if defined(__SSE2__)
  for (; k + 16 <= size; k += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
    // As signed bytes those from 128 on are negative, so two comparisons do.
    const int text = _mm_movemask_epi8(
        _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(19)), _mm_cmplt_epi8(block, _mm_set1_epi8(127))));
    if (text == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kept), block);
      kept += 16;
    } else if (text != 0) {
      for (std::size_t i = k; i < k + 16; ++i) {
        out[kept] = static_cast<char>(bytes[i]);
        kept += bytes[i] >= 20 && bytes[i] <= 126;
      }
    }
  }
#endif
  for (; k < size; ++k) {
    out[kept] = static_cast<char>(bytes[k]);
    kept += bytes[k] >= 20 && bytes[k] <= 126;
  }
  return kept;
}

// Returns whether every character of the field is a hexadecimal digit.
bool ReadPayloadField(DecodeContext& context, std::string_view hex, LineScratch& scratch) {
  std::vector<std::uint8_t>& bytes = scratch.payload;
  bytes.resize((hex.size() + 1) / 2);
  const std::size_t pairs = hex.size() / 2;
  const bool allHex = HexTextBytes(hex, bytes.data());
  if (IsFitterType(context.frameType)) {
    context.fitterText.resize(pairs);
    context.fitterText.resize(KeepTextBytes(bytes.data(), pairs, context.fitterText.data()));
    return allHex;
  }
  context.bitBuffer.AssignBytes(bytes);
  return allHex;
}

void ReadFrameLine(Session& session, std::string_view line, LineScratch& scratch) {
  TelemetryStore& store = session.store;
  DecodeContext& context = session.decode;
  LoadEvents& events = session.events();
  events.LogLineRead(line);

  // A full store refuses the record: the line's time and values are not
  // stored, its payload still goes to the assembly.
  RealtimeRecord* record = nullptr;
  try {
    record = &store.AppendRecord();
  } catch (const VantrelError& error) {
    if (error.number() != kErrStoreFull) throw;
    NoteRecordRefused(session);
  }

  // Fields 0 to 4 first, then the values, then the payload.
  FieldCursor fields(line);
  std::array<std::string_view, kTimeField + 1> head;
  int count = 0;  // fields cut so far
  while (count <= kTimeField && fields.More()) head[count++] = fields.Next();

  context.frameDay = count > kDayField ? DayOfLogDate(head[kDayField]) : kNoDay;
  if (count > kTimeField) {
    context.frameTimeText.assign(head[kTimeField]).append(" UTC");
    if (record) {
      record->time = context.frameTimeText;
      record->day = context.frameDay;
    }
    events.FrameTimeRead(context.frameTimeText);
  }
  if (count > kDayField) events.DayRead(head[kDayField].substr(0, kDayChars));

  bool badNumber = false;
  for (; count < kPayloadField && fields.More(); ++count) {
    const int channel = kChannelOfField[count];
    if (channel >= 0 && record)
      record->values[channel] = ReadField(fields.Next(), badNumber);
    else
      fields.Next();
  }
  if (badNumber) events.PassedOver(SkipReason::BadNumber, 1);

  if (count > kTimeField) ReadFrameType(context, head[kTimeField]);

  // The payload: a message text for the message types, otherwise the bits.
  if (IsFitterType(context.frameType))
    context.fitterText.clear();
  else
    context.bitBuffer.clear();
  if (!fields.More())
    events.PassedOver(SkipReason::LineWithoutPayload, 1);
  else if (!ReadPayloadField(context, fields.Next(), scratch))
    events.PassedOver(SkipReason::BadHex, 1);

  try {
    AssemblePayloadKeepingRecords(session);
  } catch (const VantrelError&) {
    // Any other failure of the assembly skips this line's payload only.
  }
  events.LogLineDecoded(context.frameType, record ? store.frameCount() : 0);
  // Window events may run once the line's record is complete.
  events.FrameDone(store.frameCount());
}

// Room for the fitter messages of the file at once, as the binary reader
// makes: a message is at most half of its line, whose payload field has two
// characters per byte; up to as many messages as the store holds records.
void ExpectMessages(Session& session, std::uint64_t fileSize) {
  constexpr std::uint64_t kMessageChars = 5 + (kFrameBytes - kPayloadOffset) + 4;  // "FMn: ", payload, two line ends
  session.events().MessagesExpected(std::min<std::uint64_t>(fileSize / 2, kMaxRecords * kMessageChars));
}

class LogSource final : public IncrementalSource {
 public:
  LogSource(Session& session, const std::string& path, bool following)
      : IncrementalSource(session, path, kTextBlockBytes, following), decoder_(session) {}

  std::size_t ReadOn(std::uint64_t knownSize) override {
    return input_.ReadLines(
        knownSize, [this] { return More(); }, [this](std::string_view line) { Take(line); });
  }
  void Finish() override {
    input_.TakeLastLine([this](std::string_view line) { Take(line); });
  }
  // A frame line always makes a record.
  bool FramesWithoutRecord() const override { return false; }

 private:
  void Take(std::string_view line) {
    TakeLogLine(
        units_, line, [this](std::string_view) { session_.events().PassedOver(SkipReason::HeaderLine, 1); },
        [this](std::string_view text) { decoder_.Decode(text); });
  }

  LogLineDecoder decoder_;
};

}  // namespace

struct LogLineDecoder::Scratch : LineScratch {};

LogLineDecoder::LogLineDecoder(Session& session) : session_(session), scratch_(std::make_unique<Scratch>()) {}

LogLineDecoder::~LogLineDecoder() = default;

void LogLineDecoder::Decode(std::string_view line) {
  if (line.find(kFrameMarker) != std::string_view::npos)
    ReadFrameLine(session_, line, *scratch_);
  else
    session_.events().PassedOver(PassedOverReason(line), 1);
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

bool DayOfLogLine(std::string_view line, std::string_view& day) {
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return false;
  const std::size_t second = line.find(',', first + 1);
  if (second == std::string_view::npos) return false;
  const std::size_t third = line.find(',', second + 1);
  const std::size_t end = third == std::string_view::npos ? line.size() : third;
  day = line.substr(second + 1, std::min(end - second - 1, kDayChars));
  return true;
}

std::unique_ptr<IncrementalSource> OpenLogSource(Session& session, const std::string& path, bool following) {
  return std::make_unique<LogSource>(session, path, following);
}

bool LoadLogFile(Session& session, const std::string& path) {
  session.events().LogFileStarting();
  return ReadFileWith(session, path, FormatOf(SourceFormat::Log).noTelemetryText, [&] {
    LogSource source(session, path, false);
    session.events().ReadingFile(path);
    ExpectMessages(session, source.input().size());
    source.ReadWhole();
  });
}

}  // namespace vantrel
