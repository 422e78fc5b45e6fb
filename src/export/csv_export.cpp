#include "export/csv_export.h"

#include <cstring>
#include <future>
#include <system_error>

#include "export/export_steps.h"
#include "export/line_buffer.h"
#include "state/output_file.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

// From this many records on, a helper thread formats the later records.
constexpr int kParallelRecords = 2000;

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

  // Large stores: a helper thread formats the later records into memory while
  // this thread formats and writes the earlier ones; its lines follow at the end.
  const int count = csv.open() ? store.frameCount() : 0;
  int split = count;
  std::unique_ptr<LineBuffer> tail;
  std::future<void> helper;
  if (count >= kParallelRecords) {
    split = count * 2 / 5;  // this thread also writes, so it formats less
    const std::size_t typicalLine = store.Record(split + 1).time.size() + 3 + kRealtimeSlots * 10;
    tail = std::make_unique<LineBuffer>(nullptr, (count - split) * typicalLine);
    const std::string& sep = csv.decimalSeparator();
    try {
      helper = std::async(std::launch::async, [&] { FormatCsvRecords(store, split + 1, count, sep, *tail); });
    } catch (const std::system_error&) {  // no thread to be had: one thread does it all
      split = count;
    }
  }
  for (int n = 1; n <= split && csv.open(); ++n) csv.Add(store.Record(n));
  if (helper.valid()) {
    helper.get();
    csv.AddLines(tail->contents(), count - split);
  }
  return csv.Close();
}

}  // namespace vantrel
