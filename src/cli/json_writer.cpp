#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "state/orbit_sets.h"

namespace vantrel::cli {
namespace {

class LineWriter {
 public:
  explicit LineWriter(std::FILE* out) : out_(out) { buf_.reserve(1 << 17); }
  ~LineWriter() { Flush(); }

  void Raw(std::string_view text) { buf_.append(text); }
  void Int(int n) { buf_.append(std::to_string(n)); }
  void Number(double v) {
    if (!std::isfinite(v)) {
      buf_.append("null");
      return;
    }
    char tmp[32];
    auto res = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf_.append(tmp, res.ptr);
  }
  // Texts are 8-bit code-page text: bytes above 127 are written as the
  // characters U+0080..U+00FF.
  void String(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    buf_.push_back('"');
    for (unsigned char c : text) {
      if (c == '"' || c == '\\') {
        buf_.push_back('\\');
        buf_.push_back(static_cast<char>(c));
      } else if (c == '\n') {
        buf_.append("\\n");
      } else if (c == '\r') {
        buf_.append("\\r");
      } else if (c < 0x20 || c >= 0x7F) {
        buf_.append("\\u00");
        buf_.push_back(kHex[c >> 4]);
        buf_.push_back(kHex[c & 15]);
      } else {
        buf_.push_back(static_cast<char>(c));
      }
    }
    buf_.push_back('"');
  }
  void EndLine() {
    buf_.push_back('\n');
    if (buf_.size() > (1 << 16)) Flush();
  }
  void Flush() {
    std::fwrite(buf_.data(), 1, buf_.size(), out_);
    buf_.clear();
  }

 private:
  std::FILE* out_;
  std::string buf_;
};

// {"wod": n, "time": ..., "samples": [[channels of sample 1], ...]}
void WriteSet(LineWriter& w, const OrbitSetKind& kind, int n, const OrbitSetView<const double>& set) {
  w.Raw("{\"");
  w.Raw(kind.key);
  w.Raw("\": ");
  w.Int(n);
  w.Raw(", \"time\": ");
  w.String(*set.time);
  w.Raw(", \"samples\": [");
  for (int s = 0; s < set.samples(); ++s) {
    w.Raw(s ? ", [" : "[");
    for (int c = 0; c < set.channels; ++c) {
      if (c) w.Raw(", ");
      w.Number(set.channel[c][s]);
    }
    w.Raw("]");
  }
  w.Raw("]}");
  w.EndLine();
}

// {"record": n, "time": ..., "values": [...]}
void WriteRecord(LineWriter& w, int n, const RealtimeRecord& record) {
  w.Raw("{\"record\": ");
  w.Int(n);
  w.Raw(", \"time\": ");
  w.String(record.time);
  w.Raw(", \"values\": [");
  for (std::size_t k = 0; k < record.values.size(); ++k) {
    if (k) w.Raw(", ");
    w.Number(record.values[k]);
  }
  w.Raw("]}");
  w.EndLine();
}

// {"messages": ...}
void WriteMessages(LineWriter& w, const Session& session) {
  w.Raw("{\"messages\": ");
  w.String(session.view.fitterMessages.text());
  w.Raw("}");
  w.EndLine();
}

}  // namespace

void WriteJson(std::FILE* out, const Session& session) {
  const TelemetryStore& store = session.store;
  LineWriter w(out);
  for (int n = 1; n <= store.frameCount(); ++n) WriteRecord(w, n, store.Record(n));
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    for (int n = 1; n <= SetCount(store, *kind); ++n) WriteSet(w, *kind, n, SetOf(store, *kind, n));
  WriteMessages(w, session);
}

struct JsonLines::Writer : LineWriter {
  using LineWriter::LineWriter;
};

JsonLines::JsonLines(std::FILE* out) : out_(out), writer_(std::make_unique<Writer>(out)) {}

JsonLines::~JsonLines() = default;

void JsonLines::Record(const TelemetryStore& store, int n) { WriteRecord(*writer_, n, store.Record(n)); }

void JsonLines::Set(const TelemetryStore& store, const OrbitSetKind& kind, int n) {
  WriteSet(*writer_, kind, n, SetOf(store, kind, n));
}

void JsonLines::Messages(const Session& session) { WriteMessages(*writer_, session); }

void JsonLines::Flush() {
  writer_->Flush();
  std::fflush(out_);
}

}  // namespace vantrel::cli
