#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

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

 private:
  void Flush() {
    std::fwrite(buf_.data(), 1, buf_.size(), out_);
    buf_.clear();
  }
  std::FILE* out_;
  std::string buf_;
};

template <typename Samples>
void WriteSamples(LineWriter& w, const Samples& samples) {
  const std::size_t count = samples[0].size();
  w.Raw(", \"samples\": [");
  for (std::size_t s = 0; s < count; ++s) {
    w.Raw(s ? ", [" : "[");
    for (std::size_t c = 0; c < samples.size(); ++c) {
      if (c) w.Raw(", ");
      w.Number(samples[c][s]);
    }
    w.Raw("]");
  }
  w.Raw("]}");
}

}  // namespace

void WriteJson(std::FILE* out, const Session& session) {
  const TelemetryStore& store = session.store;
  LineWriter w(out);
  for (int n = 1; n <= store.frameCount(); ++n) {
    const RealtimeRecord& record = store.Record(n);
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
  for (int n = 1; n <= store.wodCount(); ++n) {
    w.Raw("{\"wod\": ");
    w.Int(n);
    w.Raw(", \"time\": ");
    w.String(store.Wod(n).time);
    WriteSamples(w, store.Wod(n).samples);
    w.EndLine();
  }
  for (int n = 1; n <= store.hrdCount(); ++n) {
    w.Raw("{\"hrd\": ");
    w.Int(n);
    w.Raw(", \"time\": ");
    w.String(store.Hrd(n).time);
    WriteSamples(w, store.Hrd(n).samples);
    w.EndLine();
  }
  w.Raw("{\"messages\": ");
  w.String(session.view.fitterMessages.text());
  w.Raw("}");
  w.EndLine();
}

}  // namespace vantrel::cli
