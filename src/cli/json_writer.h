#pragma once
#include <cstdio>
#include <memory>

#include "state/session.h"

namespace vantrel::cli {

// The store as JSON Lines: records, WOD sets, HRD sets, then the fitter
// messages. Numbers in their shortest form that reads back to the same double.
void WriteJson(std::FILE* out, const Session& session);

// The lines of WriteJson one at a time, for the output of a followed
// recording: a record, a set, the fitter messages. Lines are written when
// Flush is called (and at the end).
class JsonLines {
 public:
  explicit JsonLines(std::FILE* out);
  ~JsonLines();
  JsonLines(const JsonLines&) = delete;
  JsonLines& operator=(const JsonLines&) = delete;

  void Record(const TelemetryStore& store, int n);
  void Set(const TelemetryStore& store, const OrbitSetKind& kind, int n);
  void Messages(const Session& session);
  // Writes the lines so far and flushes the stream.
  void Flush();

 private:
  struct Writer;
  std::FILE* out_;
  std::unique_ptr<Writer> writer_;
};

}  // namespace vantrel::cli
