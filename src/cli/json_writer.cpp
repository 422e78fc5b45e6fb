#include "cli/json_writer.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "export/json_string.h"
#include "export/ordered_chunks.h"
#include "view/number_text.h"

namespace vantrel::cli {
namespace {

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* PutInt(char* out, std::int64_t n) { return std::to_chars(out, out + 20, n).ptr; }

// n below 100000 in decimal, from the digit table where the machine allows.
// out has room for eight bytes.
char* PutSmallWhole(char* out, std::uint32_t n) {
  if constexpr (std::endian::native != std::endian::little) return PutInt(out, n);
  return WriteWholeDigits(out, n);
}

// "{"KEY": N, "time": "TIME", "VALUES": [" of a record or set line.
char* PutLineStart(char* out, std::string_view key, std::int64_t number, std::string_view time,
                   std::string_view values) {
  out = Put(out, "{\"");
  out = Put(out, key);
  out = Put(out, "\": ");
  out = PutInt(out, number);
  out = Put(out, ", \"time\": ");
  out = PutJsonString(out, time);
  out = Put(out, ", \"");
  out = Put(out, values);
  return Put(out, "\": [");
}

// Room for the start of a line of that time and key.
std::size_t LineStartChars(std::string_view key, std::string_view time) {
  return key.size() + MaxJsonStringChars(time) + 48;
}

}  // namespace

JsonNumberWriter::JsonNumberWriter() : table_(std::make_unique<Entry[]>(std::size_t{1} << kTableBits)) {}

char* JsonNumberWriter::Write(char* out, double v) {
  // Whole numbers of up to five digits: the shortest text is the number
  // itself (an exponent form takes five characters or more). -0 is left to
  // the general path.
  if (v > -100000.0 && v < 100000.0) {
    const auto whole = static_cast<std::int32_t>(v);
    if (whole == v && (whole != 0 || !std::signbit(v))) {
      *out = '-';
      out += whole < 0;
      return PutSmallWhole(out, static_cast<std::uint32_t>(whole < 0 ? -whole : whole));
    }
  }
  if (!std::isfinite(v)) return Put(out, "null");
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Entry& entry = table_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kTableBits)];
  if (entry.size != 0 && entry.bits == bits) {
    std::memcpy(out, entry.text, sizeof entry.text);
    return out + entry.size;
  }
  char* const end = std::to_chars(out, out + kMaxJsonNumberChars, v).ptr;
  const auto size = static_cast<std::size_t>(end - out);
  if (size <= sizeof entry.text) {
    entry.bits = bits;
    std::memcpy(entry.text, out, size);
    entry.size = static_cast<std::uint8_t>(size);
  }
  return end;
}

JsonLinesWriter::JsonLinesWriter(std::FILE* out)
    : own_(std::make_unique<LineBuffer>(
          [out](std::string_view bytes) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); })),
      buffer_(own_.get()) {}

JsonLinesWriter::JsonLinesWriter() = default;

JsonLinesWriter::~JsonLinesWriter() {
  if (own_) Flush();
}

void JsonLinesWriter::Lines(std::string_view lines) { buffer_->Append(lines); }

void JsonLinesWriter::Record(std::int64_t number, const RealtimeRecord& record) {
  constexpr std::size_t kValueChars = kMaxJsonNumberChars + 2;
  char* out = buffer_->Reserve(LineStartChars("record", record.time) + record.values.size() * kValueChars + 4);
  out = PutLineStart(out, "record", number, record.time, "values");
  for (std::size_t slot = 0; slot < record.values.size(); ++slot) {
    if (slot) out = Put(out, ", ");
    out = numbers_.Write(out, record.values[slot]);
  }
  buffer_->Commit(Put(out, "]}\n"));
}

void JsonLinesWriter::Set(const OrbitSetKind& kind, std::int64_t number, const OrbitSetView<const double>& set) {
  constexpr std::size_t kValueChars = kMaxJsonNumberChars + 2;
  const std::size_t samples = static_cast<std::size_t>(set.samples());
  // ", "incomplete": [" and up to 16 chunk types of two digits.
  constexpr std::size_t kIncompleteChars = 20 + 16 * 4;
  char* out = buffer_->Reserve(LineStartChars(kind.key, *set.time) + samples * (set.channels * kValueChars + 4) +
                               kIncompleteChars + 4);
  out = PutLineStart(out, kind.key, number, *set.time, "samples");
  for (int s = 0; s < set.samples(); ++s) {
    out = Put(out, s ? ", [" : "[");
    for (int c = 0; c < set.channels; ++c) {
      if (c) out = Put(out, ", ");
      // A channel without a curve holds whole numbers below 65536, written
      // as Write writes them.
      const SampleChannel& channel = set.channel[c];
      out = channel.integers() ? PutSmallWhole(out, channel.raw()[s]) : numbers_.Write(out, channel[s]);
    }
    *out++ = ']';
  }
  *out++ = ']';
  // The chunk types not received for the set; the samples they fed stay as stored.
  if (const std::uint16_t missing = *set.missingChunks) {
    out = Put(out, ", \"incomplete\": [");
    bool first = true;
    for (std::size_t i = 0; i < kind.chunkTypes.size(); ++i) {
      if (!(missing & (1u << i))) continue;
      if (!first) out = Put(out, ", ");
      first = false;
      out = PutInt(out, kind.chunkTypes[i]);
    }
    *out++ = ']';
  }
  buffer_->Commit(Put(out, "}\n"));
}

void JsonLinesWriter::Messages(std::string_view text) {
  char* out = buffer_->Reserve(MaxJsonStringChars(text) + 16);
  out = Put(out, "{\"messages\": ");
  out = PutJsonString(out, text);
  buffer_->Commit(Put(out, "}\n"));
}

void JsonLinesWriter::Message(std::int64_t number, std::string_view text) {
  char* out = buffer_->Reserve(MaxJsonStringChars(text) + 40);
  out = Put(out, "{\"message\": ");
  out = PutInt(out, number);
  out = Put(out, ", \"text\": ");
  out = PutJsonString(out, text);
  buffer_->Commit(Put(out, "}\n"));
}

void JsonLinesWriter::Quality(const QualityScope& scope) {
  // Room: each text escaped, and for each item its keys, two numbers and punctuation.
  constexpr std::size_t kItemChars = 80;
  std::size_t room = MaxJsonStringChars(scope.name) + MaxJsonStringChars(scope.path) + 32;
  for (const QualityGroup& group : scope.groups) {
    room += MaxJsonStringChars(group.key) + 8;
    for (const QualityItem& item : group.items)
      room +=
          MaxJsonStringChars(item.key) + MaxJsonStringChars(item.value) + MaxJsonStringChars(item.detail) + kItemChars;
  }
  char* out = buffer_->Reserve(room);
  out = Put(out, "{\"file\": ");
  out = PutJsonString(out, scope.name);
  out = Put(out, ", \"path\": ");
  out = scope.path.empty() ? Put(out, "null") : PutJsonString(out, scope.path);
  for (const QualityGroup& group : scope.groups) {
    out = Put(out, ", ");
    out = PutJsonString(out, group.key);
    out = Put(out, ": {");
    for (std::size_t i = 0; i < group.items.size(); ++i) {
      const QualityItem& item = group.items[i];
      if (i > 0) out = Put(out, ", ");
      out = PutJsonString(out, item.key);
      if (item.count) {
        out = Put(out, ": {\"count\": ");
        out = PutInt(out, *item.count);
      } else {
        out = Put(out, ": {\"value\": ");
        out = PutJsonString(out, item.value);
      }
      if (item.record > 0) {
        out = Put(out, ", \"record\": ");
        out = PutInt(out, item.record);
      }
      if (!item.detail.empty()) {
        out = Put(out, ", \"detail\": ");
        out = PutJsonString(out, item.detail);
      }
      *out++ = '}';
    }
    *out++ = '}';
  }
  buffer_->Commit(Put(out, "}\n"));
}

void JsonLinesWriter::Note(std::string_view text) {
  char* out = buffer_->Reserve(MaxJsonStringChars(text) + 16);
  out = Put(out, "{\"note\": ");
  out = PutJsonString(out, text);
  buffer_->Commit(Put(out, "}\n"));
}

namespace {

// A piece of the store's JSON lines: records first..last, or sets of a kind.
struct JsonChunk {
  const OrbitSetKind* kind = nullptr;  // none: records
  int first = 1, last = 0;
};

// The store's lines in pieces of about 250 KB of text each, in their order.
std::vector<JsonChunk> JsonChunks(const TelemetryStore& store) {
  constexpr int kRecordsPerChunk = 400;
  constexpr int kSamplesPerChunk = 24000;  // of every channel: as many values as the records' chunk
  std::vector<JsonChunk> chunks;
  const auto add = [&chunks](const OrbitSetKind* kind, int count, int perChunk) {
    for (int first = 1; first <= count; first += perChunk)
      chunks.push_back({kind, first, std::min(first + perChunk - 1, count)});
  };
  add(nullptr, store.frameCount(), kRecordsPerChunk);
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    add(kind, SetCount(store, *kind), std::max(1, kSamplesPerChunk / (kind->channels * kind->samples)));
  return chunks;
}

void WriteChunk(JsonLinesWriter& w, const TelemetryStore& store, const JsonChunk& chunk) {
  for (int n = chunk.first; n <= chunk.last; ++n) {
    if (chunk.kind)
      w.Set(*chunk.kind, n, SetOf(store, *chunk.kind, n));
    else
      w.Record(n, store.Record(n));
  }
}

}  // namespace

void WriteJson(std::FILE* out, const Session& session) {
  const TelemetryStore& store = session.store;
  JsonLinesWriter w(out);
  const std::vector<JsonChunk> chunks = JsonChunks(store);
  // A large store is formatted on two threads, each with a writer (and its
  // table of number texts) of its own.
  std::optional<JsonLinesWriter> helperWriter;
  std::optional<ChunkHelper> helper;
  if (chunks.size() >= 3) {
    helperWriter.emplace();
    helper.emplace(static_cast<int>(chunks.size()), [&](int chunk, LineBuffer& buffer) {
      helperWriter->WriteTo(buffer);
      WriteChunk(*helperWriter, store, chunks[static_cast<std::size_t>(chunk)]);
    });
  }
  const bool parallel = helper && helper->Start();
  for (std::size_t chunk = 0; chunk < chunks.size(); ++chunk) {
    if (parallel && ChunkHelper::IsHelpers(static_cast<int>(chunk))) {
      w.Lines(helper->TakeNext());
      helper->Release();
    } else {
      WriteChunk(w, store, chunks[chunk]);
    }
  }
  w.Messages(session.view.fitterMessages.text());
}

}  // namespace vantrel::cli
