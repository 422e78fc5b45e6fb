#include "commands/commands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "commands/conf_ini.h"
#include "export/csv_export.h"
#include "export/orbit_set_csv.h"
#include "export/tlm_report.h"
#include "sources/day_filter.h"
#include "sources/raw_reader.h"
#include "state/channel_catalogue.h"
#include "state/orbit_sets.h"
#include "state/user_folders.h"
#include "view/channel_chart.h"
#include "view/frame_view.h"
#include "view/load_presenter.h"

namespace vantrel::cmd {
namespace {

void OpenWithDialog(Session& session, SourceFormat format) {
  PresentLoads(session);
  if (session.loading()) {
    LoadCommand refused(session);  // no dialog while a load runs: the refusal's message
    return;
  }
  if (RefusedInRawMode(session, format)) return;
  const std::optional<std::vector<std::string>> chosen = session.host.ChooseFiles(FileDialogFilter(format));
  if (!chosen) return;
  LoadFileBatch(session, format, *chosen);
}

// Where the WOD and HRD files go: the folder of the loaded input, else the
// working directory.
std::filesystem::path OrbitSetFolder(const Session& session, const std::optional<std::filesystem::path>& folder) {
  if (folder) return *folder;
  if (session.currentPath.empty()) return {};
  return std::filesystem::path(session.currentPath).parent_path();
}

// Screenshots go to the program's folder, or to the user's pictures when an
// installed program's folder cannot be written.
std::string DefaultImagePath(const std::filesystem::path& programFolder) {
  if (::access(programFolder.c_str(), W_OK) == 0) return (programFolder / "").string();
  const std::filesystem::path pictures = UserFolder("XDG_PICTURES_DIR", "Pictures");
  if (pictures.empty()) return (programFolder / "").string();
  std::error_code ec;
  std::filesystem::create_directories(pictures, ec);
  return (pictures / "").string();
}

}  // namespace

void StartUp(Session& session) {
  PresentLoads(session);
  InitChannelLabels(session.view);
  session.imagePath = DefaultImagePath(session.programFolder);
  ReadConfIni(session);
}

void OpenBinaryFiles(Session& session) { OpenWithDialog(session, SourceFormat::Binary); }
void OpenLogFiles(Session& session) { OpenWithDialog(session, SourceFormat::Log); }
void OpenSatnogsFiles(Session& session) { OpenWithDialog(session, SourceFormat::Satnogs); }

void PresentLoads(Session& session) {
  if (!session.hasEvents()) session.SetEvents(std::make_unique<LoadPresenter>(session));
}

int OpenFiles(Session& session, SourceFormat format, std::vector<std::string> paths) {
  PresentLoads(session);
  return LoadChosenFiles(session, format, std::move(paths));
}

std::optional<SourceFormat> FormatFromExtensions(const std::vector<std::string>& files) { return FormatOfPaths(files); }

bool ExportTelemetryCsv(Session& session) { return vantrel::WriteTelemetryCsv(session); }
bool ExportReport(Session& session) { return vantrel::WriteTelemetryReport(session); }

// The status line tells where the file went, or that none was written.
bool ExportOrbitSetCsv(Session& session, const OrbitSetKind& kind, std::optional<int> set,
                       std::optional<std::filesystem::path> folder) {
  const std::filesystem::path where = OrbitSetFolder(session, folder);
  std::string status;
  const bool written = WriteOrbitSetCsv(session, kind, where, set, &status);
  if (written || !status.empty())
    session.view.statusLine = status;  // the result, or why there is nothing to write
  else
    session.view.statusLine = (where / kind.csvFileName).string() + " could not be written";
  return written;
}

bool ExportWodCsv(Session& session, std::optional<int> set, std::optional<std::filesystem::path> folder) {
  return ExportOrbitSetCsv(session, kWod, set, std::move(folder));
}

bool ExportHrdCsv(Session& session, std::optional<int> set, std::optional<std::filesystem::path> folder) {
  return ExportOrbitSetCsv(session, kHrd, set, std::move(folder));
}

void ToggleValidOnly(Session& session) { session.view.validOnly = !session.view.validOnly.get(); }

bool ShowRawValues(Session& session) {
  PresentLoads(session);
  return LoadRawFrames(session);
}

void ChooseFrame(Session& session, int value) {
  session.view.frameSelector.SetValue(value);
  ShowCurrentFrame(session);
}

void ChooseSet(Session& session, const OrbitSetKind& kind, int value) {
  ScrollBar& selector = SetSelector(session.view, kind);
  selector.SetValue(value);
  SetPosition(session.view, kind) = SetPositionText(selector);
  DrawChannelChart(session, session.selectedChannel);
}

void ChooseWodSet(Session& session, int value) { ChooseSet(session, kWod, value); }
void ChooseHrdSet(Session& session, int value) { ChooseSet(session, kHrd, value); }

void ChooseChannel(Session& session, int slot) { SelectChannel(session, slot); }

void ChooseChartStyle(Session& session, bool ticked) {
  session.view.barStyle = ticked;
  DrawChannelChart(session, session.selectedChannel);
}

bool ChooseDay(Session& session, const std::string& day) {
  PresentLoads(session);
  return ApplyDayFilter(session, day);
}

}  // namespace vantrel::cmd
