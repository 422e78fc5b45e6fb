#pragma once
// vantrel-decode --stream: the batch decoded in constant memory, each record,
// set and fitter message written as soon as it is whole (see
// sources/streamed_load.h).
#include <cstdint>
#include <cstdio>
#include <memory>

#include "cli/options.h"
#include "sources/streamed_load.h"
#include "state/session.h"

namespace vantrel::cli {

class StreamOutput {
 public:
  // Plugs the streamed load into the session, before its load, with the
  // writers the options ask for: --json to out (a JSON line per record, set
  // and message), --csv the telemetry CSV beside the last input of the batch,
  // --quality the pass quality report at the end (then --json is its form).
  StreamOutput(Session& session, const Options& options, std::FILE* out);
  ~StreamOutput();
  StreamOutput(const StreamOutput&) = delete;
  StreamOutput& operator=(const StreamOutput&) = delete;

  // One more taker of what the load decodes.
  void AddConsumer(StreamedLoadConsumer& consumer) { load_.AddConsumer(consumer); }

  // After the load: the JSON lines flushed, the CSV committed and its status
  // line printed (to standard error with --json), then the quality report,
  // or without --json the summary of the whole batch. Returns the number of
  // files not written.
  int Finish();

 private:
  class JsonStream;
  class CsvStream;
  class QualityStream;

  Session& session_;
  std::FILE* out_;
  StreamedLoad load_;
  std::unique_ptr<JsonStream> json_;
  std::unique_ptr<CsvStream> csv_;
  std::unique_ptr<QualityStream> quality_;
  bool jsonForm_;
};

}  // namespace vantrel::cli
