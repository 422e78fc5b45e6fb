#include "export/csv_export.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>

#include "export/export_steps.h"
#include "state/large_block_allocator.h"
#include "state/output_file.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

constexpr std::size_t kFlushBytes = 256 << 10;
// From this many records on, a helper thread formats the later records.
constexpr int kParallelRecords = 2000;

// Lines are built into one buffer. With a file, the buffer goes to the file
// whenever it holds kFlushBytes; without one, it grows and keeps everything.
// A record line is never split by a flush.
class LineBuffer {
 public:
  // Large buffers lie in huge pages where the system offers them: a few
  // page faults instead of thousands.
  explicit LineBuffer(OutputFile* file, std::size_t capacity = kFlushBytes * 2)
      : file_(file), capacity_(capacity), data_(static_cast<char*>(AllocateLargeBlock(capacity))) {}
  ~LineBuffer() { FreeLargeBlock(data_, capacity_); }
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  // Room for at least n more bytes.
  char* Reserve(std::size_t n) {
    if (used_ + n > capacity_) {
      if (file_) Flush();
      if (used_ + n > capacity_) Grow(std::max(used_ + n, capacity_ * 2));
    }
    return data_ + used_;
  }
  void Commit(char* end) {
    used_ = static_cast<std::size_t>(end - data_);
    if (file_ && used_ >= kFlushBytes) Flush();
  }
  void Flush() {
    if (file_ && !file_->Write(contents())) failed_ = true;
    used_ = 0;
  }
  std::string_view contents() const { return std::string_view(data_, used_); }
  bool failed() const { return failed_; }

 private:
  void Grow(std::size_t capacity) {
    char* data = static_cast<char*>(AllocateLargeBlock(capacity));
    std::memcpy(data, data_, used_);
    FreeLargeBlock(data_, capacity_);
    data_ = data;
    capacity_ = capacity;
  }

  OutputFile* file_;
  std::size_t capacity_;
  char* data_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The lines of records first .. last.
void FormatRecords(const TelemetryStore& store, int first, int last, std::string_view sep, LineBuffer& buffer) {
  const std::size_t maxValue = kMaxTwoDecimalChars + sep.size() + 1;
  for (int n = first; n <= last && !buffer.failed(); ++n) {
    const RealtimeRecord& record = store.Record(n);
    char* out = buffer.Reserve(record.time.size() + 3 + kRealtimeSlots * maxValue);
    out = Put(out, record.time);
    *out++ = ';';
    for (double v : record.values) {
      out = WriteTwoDecimalText(out, v, sep);
      *out++ = ';';
    }
    *out++ = '\r';
    *out++ = '\n';
    buffer.Commit(out);
  }
}

}  // namespace

bool WriteTelemetryCsv(Session& session, std::string_view chosen) {
  const TelemetryStore& store = session.store;
  ViewState& view = session.view;
  if (!HasInputFile(session)) return false;
  std::string header = "time;";
  for (int k = 0; k < kRealtimeSlots; ++k) {
    header += view.channelLabel[k];
    header += ';';
  }
  const ExportTarget target = TargetOf(session, "telemetry", ".csv", header, chosen);
  if (target.path.empty()) return RefuseWithoutName(session, "telemetry", ".csv", chosen);
  header += "\r\n";
  const std::string sep = session.host.DecimalSeparator();

  OutputFile file(target.path);
  if (!file.ok()) return CommitExport(session, file, target);  // reports the failure
  LineBuffer buffer(&file);
  buffer.Commit(Put(buffer.Reserve(header.size()), header));

  // Large stores: a helper thread formats the later records into memory while
  // this thread formats and writes the earlier ones; its lines follow at the end.
  const int count = store.frameCount();
  int split = count;
  std::unique_ptr<LineBuffer> tail;
  std::future<void> helper;
  if (count >= kParallelRecords) {
    split = count * 2 / 5;  // this thread also writes, so it formats less
    const std::size_t typicalLine = store.Record(split + 1).time.size() + 3 + kRealtimeSlots * 10;
    tail = std::make_unique<LineBuffer>(nullptr, (count - split) * typicalLine);
    try {
      helper = std::async(std::launch::async, [&] { FormatRecords(store, split + 1, count, sep, *tail); });
    } catch (const std::system_error&) {  // no thread to be had: one thread does it all
      split = count;
    }
  }
  FormatRecords(store, 1, split, sep, buffer);
  if (helper.valid()) {
    helper.get();
    if (!buffer.failed()) buffer.Flush();
    if (!buffer.failed()) file.Write(tail->contents());
  }
  buffer.Flush();

  return CommitExport(session, file, target);
}

}  // namespace vantrel
