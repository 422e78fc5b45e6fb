#pragma once
// "Write CSV File": every record of the store as one ";"-separated line beside
// the loaded input.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "export/export_name.h"
#include "export/export_result.h"
#include "state/session.h"

namespace vantrel {

class LineBuffer;
class OutputFile;

// The header line (without its line end): "time;", then each real-time
// channel's label and ";".
std::string TelemetryCsvHeader(const ViewState& view);

// Writes <input name>.csv and returns what it did. It replaces only an
// earlier telemetry CSV (recognised by its header line): when that name is an
// input or another program's file, it writes <input name>-telemetry.csv (or
// -telemetry-2.csv, ...) instead, and the result names a foreign file it kept
// (see export_name.h). With chosen, the file goes to that name from a save
// dialog instead (ChosenExportTarget).
ExportResult WriteTelemetryCsv(Session& session, std::string_view chosen = {});

// The same file written record by record, for a load that hands its records
// on as they are decoded: the name is chosen and the header written when it
// is made (from the session's input and channel labels), each record adds
// its line, and Close commits the file.
class TelemetryCsvWriter {
 public:
  // Without an input, or with every name taken, nothing is written and Close
  // returns why. With shown, a refusal is shown at once (ShowExportResult),
  // and Finish shows the result.
  explicit TelemetryCsvWriter(Session& session, std::string_view chosen = {}, bool shown = true);
  ~TelemetryCsvWriter();
  TelemetryCsvWriter(const TelemetryCsvWriter&) = delete;
  TelemetryCsvWriter& operator=(const TelemetryCsvWriter&) = delete;

  // Whether lines can be written: a name was chosen and its file created.
  bool open() const;
  const std::string& decimalSeparator() const { return separator_; }
  void Add(const RealtimeRecord& record);
  // rows lines formatted elsewhere (by FormatCsvRecords), after those added so far.
  void AddLines(std::string_view lines, std::int64_t rows);
  // Commits the file; returns what was done.
  ExportResult Close();
  // Close, with its result shown (ShowExportResult) unless the refusal was
  // shown already; returns whether the file was written.
  bool Finish();

 private:
  Session& session_;
  std::string separator_;
  std::optional<ExportResult> refusal_;  // no input, or no free name
  bool shown_;
  ExportTarget target_;
  std::int64_t rows_ = 0;
  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<LineBuffer> buffer_;
};

// The lines of records first .. last of the store, as the writer adds them.
void FormatCsvRecords(const TelemetryStore& store, int first, int last, std::string_view separator, LineBuffer& buffer);

}  // namespace vantrel
