/*
 * Builds the telemetry report as one CR LF text (title, rule, file, optional time, one line per
 * realtime slot) and writes it through the shared export steps.
 */
#include "export/tlm_report.h"

#include "export/export_steps.h"
#include "export/report_layout.h"
#include "state/output_file.h"

namespace vantrel {

ExportResult WriteTelemetryReport(Session& session, std::string_view chosen) {
  const ViewState& view = session.view;
  if (std::optional<ExportResult> refusal = NoInputRefusal(session)) return *refusal;
  const ExportTarget target = TargetOf(session, "report", ".tlm", kReportTitle, chosen);
  // Both refusals come before any text is built, so a refusal writes nothing.
  if (target.path.empty()) return NoFreeNameRefusal(session, "report", ".tlm", chosen);

  std::string text(kReportTitle);
  text += "\r\n";
  text.append(55, '=');
  text += "\r\n\r\nFile: ";
  text += session.currentPath;  // the loaded input, also after a day pick
  text += "\r\n";
  // The time of the frame reported, when it has one.
  const TelemetryStore& store = session.store;
  const int shown = view.frameSelector.value();
  // The selector's position is checked against the frame count before Record is read; a position
  // out of range leaves out the Time line.
  const std::string& time = shown >= 1 && shown <= store.frameCount() ? store.Record(shown).time : std::string();
  if (!time.empty()) {
    text += "Time: ";
    text += time;
    text += "\r\n";
  }
  text += "\r\n";
  for (int slot = 0; slot < kRealtimeSlots; ++slot) {
    text += ReportChannelLine(view, slot);
    text += "\r\n";
  }

  OutputFile file(target.path);
  file.Write(text);
  // The rows reported are the realtime slots, one line each.
  return CommitExport(file, target, kRealtimeSlots);
}

}  // namespace vantrel
