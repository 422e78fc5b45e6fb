/*
 * Writes store records as ";"-separated CSV lines through a LineBuffer into an OutputFile.
 * TelemetryCsvWriter chooses the target and writes the header when it is made. It then takes
 * records one by one (Add) or as text formatted elsewhere (AddLines), and Close flushes and
 * commits. WriteTelemetryCsv drives that writer over the whole store. From 2000 records on, it
 * hands chunks of 400 records to a ChunkHelper, and it walks the chunks in order so the lines keep
 * the store's order.
 */
#include "export/csv_export.h"

#include <algorithm>
#include <cstring>

#include "export/export_steps.h"
#include "export/line_buffer.h"
#include "export/ordered_chunks.h"
#include "state/output_file.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

// From this many records on, a helper thread formats most of the records.
constexpr int kParallelRecords = 2000;
// Records of a large store go in chunks of this many (about 250 KB of text).
constexpr int kChunkRecords = 400;

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A record's line: its time, then each value with two decimals, each field
// ended by ";", the line by CR LF; into one reserved piece of the buffer.
void AddRecordLine(LineBuffer& buffer, const RealtimeRecord& record, std::string_view sep) {
  // The worst case for one value: the widest two-decimal text, the separator and the ";". The line
  // reserves that much for every slot, and Commit keeps only the bytes actually written.
  const std::size_t maxValue = kMaxTwoDecimalChars + sep.size() + 1;
  // The 3 extra bytes are the ";" after the time and the CR LF.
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
  // A failed buffer stops the loop, and the remaining records are not formatted.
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
    // The header goes in without a line end: it is the line by which an earlier telemetry CSV is
    // recognised.
    target_ = TargetOf(session, "telemetry", ".csv", header, chosen);
    // An empty path means every numbered name belongs to another file.
    if (target_.path.empty()) {
      refusal_ = NoFreeNameRefusal(session, "telemetry", ".csv", chosen);
    } else {
      header += "\r\n";
      file_ = std::make_unique<OutputFile>(target_.path);
      if (!file_->ok()) return;  // Close reports the failure
      buffer_ =
          std::make_unique<LineBuffer>([file = file_.get()](std::string_view bytes) { return file->Write(bytes); });
      // The header is the buffer's first line, ahead of every record.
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
  buffer_->Append(lines);
  rows_ += rows;
}

ExportResult TelemetryCsvWriter::Close() {
  // A refused writer never made a file, so the refusal is returned before file_ is used.
  if (refusal_) return *refusal_;
  // buffer_ is null when the file failed to open; only then is nothing flushed before CommitExport
  // reports it.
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
  // A writer that is not open gets a count of zero, so nothing runs and Close returns the refusal.
  const int count = csv.open() ? store.frameCount() : 0;
  // Rounded up: 2001 records give 6 chunks, the last from firstOf(5) = 2001 to lastOf(5) =
  // min(2400, 2001) = 2001.
  const int chunks = (count + kChunkRecords - 1) / kChunkRecords;
  const auto firstOf = [](int chunk) { return chunk * kChunkRecords + 1; };
  const auto lastOf = [count](int chunk) { return std::min((chunk + 1) * kChunkRecords, count); };
  std::optional<ChunkHelper> helper;
  if (count >= kParallelRecords) {
    helper.emplace(chunks, [&](int chunk, LineBuffer& buffer) {
      FormatCsvRecords(store, firstOf(chunk), lastOf(chunk), csv.decimalSeparator(), buffer);
    });
  }
  // Without a helper, or when it fails to start, every record is formatted on this thread.
  if (!helper || !helper->Start()) {
    for (int n = 1; n <= count && csv.open(); ++n) csv.Add(store.Record(n));
    return csv.Close();
  }
  for (int chunk = 0; chunk < chunks && csv.open(); ++chunk) {
    // Chunks that are not the helper's are formatted here in their turn, between the helper's
    // chunks.
    if (!ChunkHelper::IsHelpers(chunk)) {
      for (int n = firstOf(chunk); n <= lastOf(chunk) && csv.open(); ++n) csv.Add(store.Record(n));
      continue;
    }
    // The row count comes from the chunk's bounds, since the text is not counted line by line;
    // Release follows only after AddLines has used that text.
    csv.AddLines(helper->TakeNext(), lastOf(chunk) - firstOf(chunk) + 1);
    helper->Release();
  }
  return csv.Close();
}

}  // namespace vantrel
