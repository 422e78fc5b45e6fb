#include "export/csv_export.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "export/export_steps.h"
#include "export/line_buffer.h"
#include "state/output_file.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

// From this many records on, a helper thread formats most of the records.
constexpr int kParallelRecords = 2000;
// Records of a large store go in chunks of this many (about 600 KB of text).
constexpr int kChunkRecords = 1000;

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A record's line: its time, then each value with two decimals, each field
// ended by ";", the line by CR LF; into one reserved piece of the buffer.
void AddRecordLine(LineBuffer& buffer, const RealtimeRecord& record, std::string_view sep) {
  const std::size_t maxValue = kMaxTwoDecimalChars + sep.size() + 1;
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

// The chunks of a large store that a helper thread formats, each into one
// of a few buffers used over and over, ahead of the thread that writes them.
// This thread formats one chunk in three straight into the file's buffer and
// writes every chunk in order: writing costs about half as much as
// formatting, so both threads are busy about as long, and no memory beyond
// the few buffers is filled and zeroed.
class HelperChunks {
 public:
  static bool IsHelpers(int chunk) { return chunk % 3 != 0; }

  HelperChunks(const TelemetryStore& store, std::string_view sep, int chunks) : store_(store), sep_(sep) {
    for (int chunk = 0; chunk < chunks; ++chunk)
      if (IsHelpers(chunk)) chunks_.push_back(chunk);
    for (auto& slot : slots_) slot = std::make_unique<LineBuffer>(nullptr, kSlotBytes);
  }
  ~HelperChunks() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  HelperChunks(const HelperChunks&) = delete;
  HelperChunks& operator=(const HelperChunks&) = delete;

  // Starts the helper; false when no thread is to be had.
  bool Start() {
    try {
      thread_ = std::thread([this] { Run(); });
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

  // The lines of the helper's k-th chunk, once formatted; raises what
  // formatting raised.
  std::string_view Take(int k) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return formatted_ > k || error_; });
    if (error_) std::rethrow_exception(error_);
    return slots_[Slot(k)]->contents();
  }
  // The k-th chunk is written: its buffer may take a later one.
  void Release(int k) {
    {
      std::lock_guard lock(mutex_);
      released_ = k + 1;
    }
    changed_.notify_all();
  }

 private:
  static constexpr int kSlots = 4;
  static constexpr std::size_t kSlotBytes = std::size_t{1} << 20;  // a chunk's lines, mostly
  static std::size_t Slot(int k) { return static_cast<std::size_t>(k % kSlots); }

  void Run() {
    try {
      for (int k = 0; k < static_cast<int>(chunks_.size()); ++k) {
        {
          std::unique_lock lock(mutex_);
          changed_.wait(lock, [&] { return stopped_ || k - released_ < kSlots; });
          if (stopped_) return;
        }
        LineBuffer& buffer = *slots_[Slot(k)];
        buffer.Clear();
        const int first = chunks_[static_cast<std::size_t>(k)] * kChunkRecords + 1;
        FormatCsvRecords(store_, first, std::min(first + kChunkRecords - 1, store_.frameCount()), sep_, buffer);
        {
          std::lock_guard lock(mutex_);
          formatted_ = k + 1;
        }
        changed_.notify_all();
      }
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        error_ = std::current_exception();
      }
      changed_.notify_all();
    }
  }

  const TelemetryStore& store_;
  std::string_view sep_;
  std::vector<int> chunks_;  // the chunk numbers the helper formats, in order
  std::array<std::unique_ptr<LineBuffer>, kSlots> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int formatted_ = 0;  // helper chunks formatted
  int released_ = 0;   // helper chunks written
  bool stopped_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace

void FormatCsvRecords(const TelemetryStore& store, int first, int last, std::string_view sep, LineBuffer& buffer) {
  for (int n = first; n <= last && !buffer.failed(); ++n) AddRecordLine(buffer, store.Record(n), sep);
}

std::string TelemetryCsvHeader(const ViewState& view) {
  std::string header = "time;";
  for (int slot = 0; slot < kRealtimeSlots; ++slot) {
    header += view.channelLabel[slot];
    header += ';';
  }
  return header;
}

TelemetryCsvWriter::TelemetryCsvWriter(Session& session, std::string_view chosen, bool shown)
    : session_(session), separator_(session.host.DecimalSeparator()), shown_(shown) {
  refusal_ = NoInputRefusal(session);
  if (!refusal_) {
    std::string header = TelemetryCsvHeader(session.view);
    target_ = TargetOf(session, "telemetry", ".csv", header, chosen);
    if (target_.path.empty()) {
      refusal_ = NoFreeNameRefusal(session, "telemetry", ".csv", chosen);
    } else {
      header += "\r\n";
      file_ = std::make_unique<OutputFile>(target_.path);
      if (!file_->ok()) return;  // Close reports the failure
      buffer_ =
          std::make_unique<LineBuffer>([file = file_.get()](std::string_view bytes) { return file->Write(bytes); });
      buffer_->Commit(Put(buffer_->Reserve(header.size()), header));
    }
  }
  if (refusal_ && shown_) ShowExportResult(session, *refusal_);
}

TelemetryCsvWriter::~TelemetryCsvWriter() = default;

bool TelemetryCsvWriter::open() const { return buffer_ && !buffer_->failed(); }

void TelemetryCsvWriter::Add(const RealtimeRecord& record) {
  if (!open()) return;
  AddRecordLine(*buffer_, record, separator_);
  ++rows_;
}

void TelemetryCsvWriter::AddLines(std::string_view lines, std::int64_t rows) {
  if (!open()) return;
  buffer_->Flush();
  if (!buffer_->failed()) file_->Write(lines);
  rows_ += rows;
}

ExportResult TelemetryCsvWriter::Close() {
  if (refusal_) return *refusal_;
  if (buffer_) buffer_->Flush();
  return CommitExport(*file_, target_, rows_);
}

bool TelemetryCsvWriter::Finish() {
  if (refusal_) return false;  // shown when it was made, or by the caller
  const ExportResult result = Close();
  return shown_ ? ShowExportResult(session_, result) : result.written();
}

ExportResult WriteTelemetryCsv(Session& session, std::string_view chosen) {
  const TelemetryStore& store = session.store;
  TelemetryCsvWriter csv(session, chosen, /*shown=*/false);
  const int count = csv.open() ? store.frameCount() : 0;
  const int chunks = (count + kChunkRecords - 1) / kChunkRecords;
  std::optional<HelperChunks> helper;
  if (count >= kParallelRecords) helper.emplace(store, csv.decimalSeparator(), chunks);
  if (!helper || !helper->Start()) {
    for (int n = 1; n <= count && csv.open(); ++n) csv.Add(store.Record(n));
    return csv.Close();
  }
  for (int chunk = 0, k = 0; chunk < chunks && csv.open(); ++chunk) {
    const int first = chunk * kChunkRecords + 1, last = std::min(first + kChunkRecords - 1, count);
    if (!HelperChunks::IsHelpers(chunk)) {
      for (int n = first; n <= last && csv.open(); ++n) csv.Add(store.Record(n));
      continue;
    }
    csv.AddLines(helper->Take(k), last - first + 1);
    helper->Release(k++);
  }
  return csv.Close();
}

}  // namespace vantrel
