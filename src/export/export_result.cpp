/*
 * Builds ExportResult values and words them. Refused and NoSuchSetRefusal fill in a refusal, and
 * Written fills in a file that was written. ExportResultText chooses the status text by the
 * refusal, and ShowExportResult puts that text into the session's status line and raises the
 * "Write Error" message when the result carries an error.
 */
#include "export/export_result.h"

#include "export/orbit_set_csv.h"
#include "state/output_file.h"
#include "state/session.h"
#include "view/frame_view.h"

namespace vantrel {

ExportResult Refused(ExportRefusal why, std::string path) {
  ExportResult result;
  result.refusal = why;
  result.path = std::move(path);
  return result;
}

ExportResult NoSuchSetRefusal(const OrbitSetKind& kind, int number, int held) {
  ExportResult result = Refused(ExportRefusal::NoSuchSet);
  // The kind is kept so that NoSuchSetText can name it; without it the status text is empty.
  result.kind = &kind;
  result.number = number;
  result.held = held;
  return result;
}

ExportResult Written(std::string path, std::string kept, std::int64_t rows) {
  ExportResult result;
  result.path = std::move(path);
  result.kept = std::move(kept);
  result.rows = rows;
  return result;
}

std::string ExportResultText(const ExportResult& result) {
  if (result.written()) {
    std::string text;
    if (!result.kept.empty()) text = result.kept + " was not written by this program and has been kept; ";
    text += result.path + " has been written";
    // Only set exports set kind, so only they get the note on chunk types never received.
    if (result.kind) text += NoReceivedDataNote(*result.kind, result.missingChunks);
    return text;
  }
  switch (*result.refusal) {
    case ExportRefusal::NoInputFile:
      return "no input file";
    case ExportRefusal::NoFrameShown:
      return NoSuchFrameText(result.number, result.held);
    case ExportRefusal::NoSuchSet:
      return result.kind ? NoSuchSetText(*result.kind, result.number, result.held) : std::string();
    case ExportRefusal::NoFreeName:
    // Both share one text; path names the file that was not written.
    case ExportRefusal::WriteFailed:
      return result.path + " could not be written";
    case ExportRefusal::ForeignFileKept:
      return result.path + " has been kept; nothing was written";
    case ExportRefusal::Cancelled:
      return {};
  }
  // Reached only by a value outside the listed refusals.
  return {};
}

std::string ExportErrorText(const ExportResult& result) {
  // A refusal with no error text, such as NoInputFile, raises no message.
  if (result.written() || result.error.empty()) return {};
  return result.errorPath + " could not be written: " + result.error;
}

bool ShowExportResult(Session& session, const ExportResult& result) {
  if (result.refusal != ExportRefusal::Cancelled) session.view.statusLine = ExportResultText(result);
  // The message depends only on an error being present, not on which refusal it is.
  if (!result.written() && !result.error.empty()) ShowWriteError(session.host, result.errorPath, result.error);
  return result.written();
}

}  // namespace vantrel
