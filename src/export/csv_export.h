#pragma once
// "Write CSV File": every record of the store as one ";"-separated line beside
// the loaded input.
#include <memory>
#include <string>
#include <string_view>

#include "export/export_name.h"
#include "state/session.h"

namespace vantrel {

class LineBuffer;
class OutputFile;

// The header line (without its line end): "time;", then each real-time
// channel's label and ";".
std::string TelemetryCsvHeader(const ViewState& view);

// Writes <input name>.csv and puts the result into the status line. It
// replaces only an earlier telemetry CSV (recognised by its header line): when
// that name is an input or another program's file, it writes
// <input name>-telemetry.csv (or -telemetry-2.csv, ...) instead, and the status
// line names a foreign file it kept (see export_name.h). With chosen, the
// file goes to that name from a save dialog instead (ChosenExportTarget).
// Returns whether the file was written; a failure shows a "Write Error"
// message.
bool WriteTelemetryCsv(Session& session, std::string_view chosen = {});

// The same file written record by record, for a load that hands its records
// on as they are decoded: the name is chosen and the header written when it
// is made (from the session's input and channel labels), each record adds
// its line, and Finish commits the file with its result in the status line.
class TelemetryCsvWriter {
 public:
  // Without an input, or with every name taken, nothing is written: the
  // status line (and a message) says why at once, and Finish returns false.
  explicit TelemetryCsvWriter(Session& session, std::string_view chosen = {});
  ~TelemetryCsvWriter();
  TelemetryCsvWriter(const TelemetryCsvWriter&) = delete;
  TelemetryCsvWriter& operator=(const TelemetryCsvWriter&) = delete;

  // Whether lines can be written: a name was chosen and its file created.
  bool open() const;
  const std::string& decimalSeparator() const { return separator_; }
  void Add(const RealtimeRecord& record);
  // Lines formatted elsewhere (by FormatCsvRecords), after those added so far.
  void AddLines(std::string_view lines);
  // Commits the file; returns whether it was written.
  bool Finish();

 private:
  Session& session_;
  std::string separator_;
  bool refused_ = false;  // no input, or no free name
  ExportTarget target_;
  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<LineBuffer> buffer_;
};

// The lines of records first .. last of the store, as the writer adds them.
void FormatCsvRecords(const TelemetryStore& store, int first, int last, std::string_view separator, LineBuffer& buffer);

}  // namespace vantrel
