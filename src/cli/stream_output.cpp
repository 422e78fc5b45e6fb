#include "cli/stream_output.h"

#include "cli/json_writer.h"
#include "cli/quality_output.h"
#include "export/csv_export.h"
#include "sources/batch.h"
#include "state/large_block_allocator.h"
#include "view/load_presenter.h"
#include "view/load_summary.h"
#include "view/pass_quality.h"

namespace vantrel::cli {

class StreamOutput::JsonStream final : public StreamedLoadConsumer {
 public:
  explicit JsonStream(std::FILE* out) : lines_(out) {}
  void Record(std::int64_t number, const RealtimeRecord& record) override { lines_.Record(number, record); }
  void Set(const OrbitSetKind& kind, std::int64_t number, const OrbitSetView<const double>& set) override {
    lines_.Set(kind, number, set);
  }
  void Message(std::int64_t number, std::string_view text) override { lines_.Message(number, text); }
  void Flush() { lines_.Flush(); }

 private:
  JsonLinesWriter lines_;
};

class StreamOutput::CsvStream final : public StreamedLoadConsumer {
 public:
  explicit CsvStream(Session& session) : csv_(session) {}
  void Record(std::int64_t, const RealtimeRecord& record) override { csv_.Add(record); }
  bool Finish() { return csv_.Finish(); }

 private:
  TelemetryCsvWriter csv_;
};

// What the pass quality report reads of each record, kept for the report at
// the end while the records themselves go.
class StreamOutput::QualityStream final : public StreamedLoadConsumer {
 public:
  void Record(std::int64_t, const RealtimeRecord& record) override { records_.push_back(SummarizeRecord(record)); }
  PassQualityReport Report(const Session& session) const {
    return BuildPassQuality(session.quality, records_, /*rawMode=*/false);
  }

 private:
  std::vector<RecordSummary, LargeBlockAllocator<RecordSummary>> records_;
};

StreamOutput::StreamOutput(Session& session, const Options& options, std::FILE* out)
    : session_(session), out_(out), load_(session, /*keepQualityNotes=*/options.quality), jsonForm_(options.json) {
  // The consumers take the fitter messages; the presenter keeps none.
  session.SetPresenter(std::make_unique<LoadPresenter>(session, /*keepMessages=*/false));
  if (options.quality) {
    quality_ = std::make_unique<QualityStream>();
    load_.AddConsumer(*quality_);
  } else if (options.json) {
    json_ = std::make_unique<JsonStream>(out);
    load_.AddConsumer(*json_);
  }
  if (options.csv) {
    // The file goes where the export after a load puts it: beside the last
    // input of the batch, passing over the batch's files.
    session.batchPaths = SortBatchPaths(options.files);
    session.currentPath = session.batchPaths.back();
    csv_ = std::make_unique<CsvStream>(session);
    load_.AddConsumer(*csv_);
  }
}

StreamOutput::~StreamOutput() = default;

int StreamOutput::Finish() {
  int failed = 0;
  if (json_) json_->Flush();
  if (csv_) {
    if (!csv_->Finish()) ++failed;
    std::fprintf(jsonForm_ ? stderr : out_, "%s\n", session_.view.statusLine->c_str());
  }
  if (quality_)
    WriteQuality(out_, quality_->Report(session_), jsonForm_);
  else if (!json_)
    std::fprintf(out_, "%s\n", LoadSummaryText(load_.records(), load_.sets()).c_str());
  return failed;
}

}  // namespace vantrel::cli
