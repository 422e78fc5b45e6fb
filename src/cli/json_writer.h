#pragma once
// vantrel-decode's JSON Lines, the writer of all its JSON output: one object
// a line for each record, set and fitter message text, and for each scope of
// the pass quality report. Texts are written as export/json_string.h says.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "export/line_buffer.h"
#include "state/orbit_sets.h"
#include "state/pass_quality_report.h"
#include "state/session.h"

namespace vantrel::cli {

// The most characters JsonNumberWriter::Write writes ("-2.2250738585072014e-308").
inline constexpr std::size_t kMaxJsonNumberChars = 24;

// Numbers in their shortest form that reads back to the same double, exactly
// as std::to_chars writes them; NaN and infinities as null. Whole numbers of
// up to five digits are written directly; the texts of other values are kept
// in a table by their bits, since a recording holds the same few thousand
// calibrated values again and again (the curves take small raw integers).
class JsonNumberWriter {
 public:
  JsonNumberWriter();
  // Writes the text at out, which has room for kMaxJsonNumberChars; returns its end.
  char* Write(char* out, double v);

 private:
  struct Entry {
    std::uint64_t bits;
    char text[23];
    std::uint8_t size;  // 0: empty
  };
  static constexpr int kTableBits = 14;
  std::unique_ptr<Entry[]> table_;
};

class JsonLinesWriter {
 public:
  // Lines go to out, through a buffer of the writer's own.
  explicit JsonLinesWriter(std::FILE* out);
  // Lines go to the buffer that WriteTo names: a writer of lines that are
  // formatted apart and written later (by the writer of out, with Lines).
  JsonLinesWriter();
  ~JsonLinesWriter();  // flushes
  JsonLinesWriter(const JsonLinesWriter&) = delete;
  JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

  // {"record": n, "time": "...", "values": [...]}
  void Record(std::int64_t number, const RealtimeRecord& record);
  // {"wod": n, "time": "...", "samples": [[channels of sample 1], ...]}, "hrd" likewise; a set with
  // chunks not received adds "incomplete": [their frame types] after the samples
  void Set(const OrbitSetKind& kind, std::int64_t number, const OrbitSetView<const double>& set);
  // {"messages": "..."}: all fitter messages of a load in one text
  void Messages(std::string_view text);
  // {"message": n, "text": "..."}: one fitter message
  void Message(std::int64_t number, std::string_view text);
  // {"file": ..., "path": ..., "frames": {"read": {"count": 240, "record": 1}, ...}, ...}: one scope of
  // the pass quality report, the path null for all files
  void Quality(const QualityScope& scope);
  // {"note": "..."}: why there is no quality report
  void Note(std::string_view text);
  // Lines formatted by another writer, after the lines so far.
  void Lines(std::string_view lines);
  void Flush() { buffer_->Flush(); }
  void WriteTo(LineBuffer& buffer) { buffer_ = &buffer; }

 private:
  std::unique_ptr<LineBuffer> own_;  // with out
  LineBuffer* buffer_ = nullptr;
  JsonNumberWriter numbers_;
};

// The store as JSON Lines: records, WOD sets, HRD sets, then the fitter
// messages.
void WriteJson(std::FILE* out, const Session& session);

}  // namespace vantrel::cli
