#include "commands/commands.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "commands/conf_ini.h"
#include "export/csv_export.h"
#include "export/export_steps.h"
#include "export/orbit_set_csv.h"
#include "export/tlm_report.h"
#include "sources/batch.h"
#include "sources/day_filter.h"
#include "sources/raw_reader.h"
#include "sources/recording_formats.h"
#include "state/channel_catalogue.h"
#include "state/orbit_sets.h"
#include "state/user_folders.h"
#include "view/channel_chart.h"
#include "view/chart_time.h"
#include "view/frame_view.h"
#include "view/load_presenter.h"
#include "view/orbit_charts.h"
#include "view/pass_quality.h"

namespace vantrel::cmd {
namespace {

// A load command asked for while a load runs gets the refusal's message.
bool RefusedWhileLoading(Session& session) {
  if (!session.loading()) return false;
  LoadCommand refused(session);
  return true;
}

// Whether every file of a batch is still there; if not, a message names the
// first one that is gone and says what follows.
bool AllThere(Session& session, const std::vector<std::string>& paths, const std::string& consequence) {
  for (const std::string& path : paths) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) continue;
    session.host.ShowMessage(path + " no longer exists; " + consequence, std::string(kProgramTitle),
                             MessageIcon::Information);
    return false;
  }
  return true;
}

void OpenWithDialog(Session& session, SourceFormat format) {
  PresentLoads(session);
  if (RefusedWhileLoading(session)) return;  // no dialog while a load runs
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
  if (!session.hasPresenter()) session.SetPresenter(std::make_unique<LoadPresenter>(session));
}

int OpenFiles(Session& session, std::optional<SourceFormat> format, std::vector<std::string> paths) {
  PresentLoads(session);
  return LoadChosenFiles(session, format, std::move(paths));
}

namespace {

// The last batch read again from an emptied store, then the day chosen in
// dayList unless it was "all days", then raw values where raw. When a file
// of the batch is gone, a message names it and adds the consequence.
bool ReadBatchAgain(Session& session, bool raw, const std::string& consequence) {
  PresentLoads(session);
  if (RefusedWhileLoading(session) || session.batchPaths.empty()) return false;
  if (!AllThere(session, session.batchPaths, consequence)) return false;
  // The reload starts the day list and raw mode afresh.
  const std::string day = session.view.dayList.text();
  const int failed = ReloadBatch(session);
  if (failed < 0) return false;
  bool whole = failed == 0;
  if (day != kAllDays) whole = ChooseDay(session, day).shown() && whole;
  if (raw) whole = ShowRawValues(session) == RawValues::Shown && whole;
  return whole;
}

}  // namespace

bool Reload(Session& session) { return ReadBatchAgain(session, session.rawMode, "nothing was reloaded."); }

bool OpenRecent(Session& session, std::size_t entry) {
  PresentLoads(session);
  if (RefusedWhileLoading(session) || entry >= session.view.recentMenu.entries().size()) return false;
  const RecentBatch batch = session.view.recentMenu.entries()[entry];
  if (!AllThere(session, batch.paths, "it has been taken off the recent files.")) {
    session.view.recentMenu.Remove(batch.paths);
    return false;
  }
  return LoadChosenFiles(session, batch.format, batch.paths) == 0;
}

void ClearRecentFiles(Session& session) { session.view.recentMenu.Clear(); }

bool CloseBatch(Session& session) {
  PresentLoads(session);
  LoadCommand command(session);  // ends following, as every load does
  if (!command) return false;
  session.events().BatchStarted(false);
  ResetForBatch(session);
  session.batchPaths.clear();
  session.batchFormat.reset();
  session.batchLogPaths.clear();
  session.dayFiles.clear();
  session.currentPath.clear();
  ShowLoadResult(session);
  // The orbit-set tabs hold no set: a load keeps a set's chart until the next
  // set arrives, a close does not.
  for (const OrbitSetKind* kind : kOrbitSetKinds) {
    ScrollBar& selector = OrbitSetSelector(session.view, *kind);
    selector.SetMax(1);
    OrbitSetPositionLabel(session.view, *kind) = OrbitSetPositionText(selector);
    ShowSetNoteAndTime(session, *kind);
    Chart& chart = GroupChart(session.charts, *kind);
    chart.rowCount = 0;
    chart.series.clear();
    chart.rowLabels.clear();
    chart.rowMoments.clear();
    chart.caption.clear();
    chart.leftUnit.clear();
    ++chart.revision;
    GroupCaption(session.view, *kind) = std::string();
  }
  session.view.loadNotes.clear();
  session.view.statusLine = std::string();
  return true;
}

std::string RecentEntryText(const RecentBatch& batch) {
  std::string text =
      batch.paths.empty() ? std::string() : std::filesystem::path(batch.paths.front()).filename().string();
  if (batch.paths.size() > 1) text += " +" + std::to_string(batch.paths.size() - 1);
  return text + " (" + KindsText(batch.format, batch.paths) + ")";
}

std::optional<SourceFormat> FormatFromExtensions(const std::vector<std::string>& files) { return FormatOfPaths(files); }

namespace {

// The report prints the frame shown; with no record there is none, and the
// command is refused as `vantrel-decode --tlm` refuses a number of no frame.
std::optional<ExportResult> NoFrameRefusal(const Session& session) {
  const int shown = session.view.frameSelector.value(), frameCount = session.store.frameCount();
  if (shown >= 1 && shown <= frameCount) return std::nullopt;
  ExportResult refusal = Refused(ExportRefusal::NoFrameShown);
  refusal.number = shown;
  refusal.held = frameCount;
  return refusal;
}

// The first lines by which the exports know the files they wrote.
std::vector<std::string> OwnFirstLines(const Session& session) {
  return {TelemetryCsvHeader(session.view), std::string(kReportTitle), std::string(kWod.csvHeader),
          std::string(kHrd.csvHeader)};
}

// A file of another program chosen in a save dialog (whose own question was
// about replacing a file) may be a recording: it is replaced only when the
// user says so once more, No being the default.
bool MayReplace(Session& session, const std::string& chosen) {
  if (!ReplacesForeignFile(chosen, OwnFirstLines(session), ExportInputs(session))) return true;
  const std::string text = chosen +
                           " was not written by this program: it may be a recording or another program's file, "
                           "and replacing it loses its contents.\n\nReplace it all the same?";
  return session.host.AskYesNo(text, "Replace a file of another program?");
}

const OrbitSetKind* KindOf(Export what) {
  return what == Export::WodCsv ? &kWod : what == Export::HrdCsv ? &kHrd : nullptr;
}

// The plain exports, beside the input (the sets into folder), without
// showing their result.
ExportResult WritePlain(Session& session, Export what, std::optional<int> set = {},
                        std::optional<std::filesystem::path> folder = {}) {
  if (const OrbitSetKind* kind = KindOf(what))
    return WriteOrbitSetCsv(session, *kind, OrbitSetFolder(session, folder), set);
  if (what == Export::TelemetryCsv) return WriteTelemetryCsv(session);
  if (std::optional<ExportResult> refusal = NoInputRefusal(session)) return *refusal;
  if (std::optional<ExportResult> refusal = NoFrameRefusal(session)) return *refusal;
  return WriteTelemetryReport(session);
}

// The "... to..." exports without showing their result: the save dialog,
// then the export to the chosen file.
ExportResult WriteToChosen(Session& session, Export what) {
  const OrbitSetKind* kind = KindOf(what);
  // Nothing to export: said before any dialog opens. The dialog proposes the
  // file the plain entry would write, in the input's folder.
  std::string suggested;
  if (kind) {
    const int number = OrbitSetSelector(session.view, *kind).value(), held = SetCount(session.store, *kind);
    if (number < 1 || number > held) return NoSuchSetRefusal(*kind, number, held);
    const std::filesystem::path folder = OrbitSetFolder(session, {});
    suggested = PlainOrbitSetTarget(session, *kind, folder).path;
    if (suggested.empty()) suggested = (folder / kind->csvFileName).string();
  } else {
    if (std::optional<ExportResult> refusal = NoInputRefusal(session)) return *refusal;
    const bool report = what == Export::Report;
    if (std::optional<ExportResult> refusal = report ? NoFrameRefusal(session) : std::nullopt) return *refusal;
    const std::string_view extension = report ? ".tlm" : ".csv";
    const std::string firstLine = report ? std::string(kReportTitle) : TelemetryCsvHeader(session.view);
    suggested = TargetOf(session, report ? "report" : "telemetry", extension, firstLine, {}).path;
    if (suggested.empty()) suggested = ExportFileName(session.currentPath, extension);
  }
  const std::string_view filter = what == Export::Report ? "TLM Files (*.tlm)|*.tlm|All Files (*.*)|*.*"
                                                         : "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*";
  const std::optional<std::string> chosen = session.host.ChooseSaveFile(suggested, filter);
  if (!chosen || chosen->empty()) return Refused(ExportRefusal::Cancelled);
  if (!MayReplace(session, *chosen)) return Refused(ExportRefusal::ForeignFileKept, *chosen);
  if (what == Export::TelemetryCsv) return WriteTelemetryCsv(session, *chosen);
  if (what == Export::Report) return WriteTelemetryReport(session, *chosen);
  return WriteOrbitSetCsv(session, *kind, {}, {}, *chosen);
}

ExportResult Shown(Session& session, ExportResult result) {
  ShowExportResult(session, result);
  return result;
}

}  // namespace

ExportResult ExportTelemetryCsv(Session& session) { return Shown(session, WritePlain(session, Export::TelemetryCsv)); }
ExportResult ExportReport(Session& session) { return Shown(session, WritePlain(session, Export::Report)); }

ExportResult ExportOrbitSetCsv(Session& session, const OrbitSetKind& kind, std::optional<int> set,
                               std::optional<std::filesystem::path> folder) {
  return Shown(session, WritePlain(session, &kind == &kHrd ? Export::HrdCsv : Export::WodCsv, set, std::move(folder)));
}

ExportResult ExportTo(Session& session, Export what) { return Shown(session, WriteToChosen(session, what)); }

std::string_view ExportToEntry(Export what) {
  switch (what) {
    case Export::TelemetryCsv:
      return "Write CSV File to...";
    case Export::Report:
      return "Write TLM File to...";
    case Export::WodCsv:
      return "Write WOD CSV File to...";
    case Export::HrdCsv:
      return "Write HRD CSV File to...";
  }
  return {};
}

std::string OtherPlaceQuestion(const ExportResult& result, Export what) {
  std::filesystem::path folder = std::filesystem::path(result.errorPath).parent_path();
  if (folder.empty()) folder = ".";
  return ExportErrorText(result) + "\n\nThe folder " + folder.string() +
         " cannot be written. Choose another place for the file, as \"" + std::string(ExportToEntry(what)) + "\" does?";
}

ExportResult ExportFromMenu(Session& session, Export what) {
  const ExportResult result = WritePlain(session, what);
  if (result.refusal != ExportRefusal::WriteFailed || result.folderWritable) return Shown(session, result);
  session.view.statusLine = ExportResultText(result);
  if (!session.host.AskYesNo(OtherPlaceQuestion(result, what), "Write Error")) return result;
  return ExportTo(session, what);
}

ExportResult ExportWodCsv(Session& session, std::optional<int> set, std::optional<std::filesystem::path> folder) {
  return ExportOrbitSetCsv(session, kWod, set, std::move(folder));
}

ExportResult ExportHrdCsv(Session& session, std::optional<int> set, std::optional<std::filesystem::path> folder) {
  return ExportOrbitSetCsv(session, kHrd, set, std::move(folder));
}

void ToggleValidOnly(Session& session) {
  session.view.validOnly = !session.view.validOnly.get();
  DrawChannelChart(session, session.selectedChannel);
}

RawValues ShowRawValues(Session& session) {
  PresentLoads(session);
  // The refusals of the raw reader, which says why in a message.
  RawValues refusal = RawValues::Shown;
  if (session.currentPath.empty())
    refusal = RawValues::NothingLoaded;
  else if (ReaderOf(session.batchFormat, session.currentPath) == SourceFormat::Log)
    refusal = RawValues::DecoderLog;
  else if (session.loading())
    refusal = RawValues::LoadRunning;
  if (LoadRawFrames(session)) return RawValues::Shown;
  return refusal == RawValues::Shown ? RawValues::ReadFailed : refusal;
}

bool ToggleRawValues(Session& session) {
  if (!session.rawMode) return ShowRawValues(session) == RawValues::Shown;
  return ReadBatchAgain(session, false, "the raw values stay.");
}

void ChooseFrame(Session& session, int value) {
  session.view.frameSelector.SetValue(value);
  ShowCurrentFrame(session);
}

namespace {

// The go-to box's time: the frame view goes to the first record (in time) at
// or after it, or to the first record where it lies before that.
bool GoToTime(Session& session, const std::string& text) {
  const GoToTarget target = RecordAtTypedTime(session.store, text);
  if (!target.status.empty()) session.view.statusLine = target.status;
  if (target.record == 0) return false;
  ChooseFrame(session, target.record);
  return true;
}

}  // namespace

bool GoToFrame(Session& session, std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) return false;
  if (text.find(':') != std::string_view::npos) return GoToTime(session, std::string(text));
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) {
    session.view.statusLine = NoFrameOrTimeText(text);
    return false;
  }
  const int frameCount = session.store.frameCount();
  if (number < 1 || number > frameCount) {
    session.view.statusLine = NoSuchFrameText(number, frameCount);
    return false;
  }
  ChooseFrame(session, number);
  return true;
}

void ChooseSet(Session& session, const OrbitSetKind& kind, int value) {
  ScrollBar& selector = OrbitSetSelector(session.view, kind);
  selector.SetValue(value);
  OrbitSetPositionLabel(session.view, kind) = OrbitSetPositionText(selector);
  ShowSetNoteAndTime(session, kind);
  DrawChannelChart(session, session.selectedChannel);
}

void ChooseWodSet(Session& session, int value) { ChooseSet(session, kWod, value); }
void ChooseHrdSet(Session& session, int value) { ChooseSet(session, kHrd, value); }

void ChooseChannel(Session& session, int slot) { SelectChannel(session, slot); }

void ToggleChartChannel(Session& session, int slot) { vantrel::ToggleChartChannel(session, slot); }

void ChooseTimeAxis(Session& session, bool on) {
  session.view.timeAxis = on;
  DrawChannelChart(session, session.selectedChannel);
}

void ChooseChartStyle(Session& session, bool ticked) {
  session.view.chartBars = ticked;
  DrawChannelChart(session, session.selectedChannel);
}

void ShowPassQuality(Session& session) {
  ViewState& view = session.view;
  if (session.loading() || session.passQualityMadeAt == session.quality.revision()) return;
  const PassQualityReport& old = view.passQuality;
  const std::string shown = view.passScope < static_cast<int>(old.scopes.size()) ? old.scopes[view.passScope].name : "";
  PassQualityReport report = BuildPassQuality(session);
  int scope = std::max(0, static_cast<int>(report.scopes.size()) - 1);  // all files, or the one
  for (std::size_t i = 0; i < report.scopes.size(); ++i)
    if (report.scopes[i].name == shown) scope = static_cast<int>(i);
  view.passQuality = std::move(report);
  view.passScope = scope;
  session.passQualityMadeAt = session.quality.revision();
}

void ChoosePassScope(Session& session, int scope) {
  if (scope >= 0 && scope < static_cast<int>(session.view.passQuality->scopes.size())) session.view.passScope = scope;
}

bool GoToPassItem(Session& session, int group, int item) {
  const PassQualityReport& report = session.view.passQuality;
  const int scope = session.view.passScope;
  if (scope < 0 || scope >= static_cast<int>(report.scopes.size())) return false;
  const QualityScope& shown = report.scopes[scope];
  if (group < 0 || group >= static_cast<int>(shown.groups.size())) return false;
  const std::vector<QualityItem>& items = shown.groups[group].items;
  if (item < 0 || item >= static_cast<int>(items.size())) return false;
  const QualityItem& chosen = items[item];
  if (chosen.record < 1 || chosen.record > session.store.frameCount()) return false;
  ChooseFrame(session, chosen.record);
  session.view.statusLine = "record " + std::to_string(chosen.record) + ": the first of " + chosen.label + " (" +
                            chosen.value + " in " + shown.name + ")";
  return true;
}

DayChoice ChooseDay(Session& session, const std::string& day) {
  PresentLoads(session);
  DayChoice choice{DayPick::Shown, day};
  if (session.view.following) {
    choice.pick = DayPick::Following;
    session.view.statusLine = DayChoiceText(choice);
    return choice;
  }
  choice.pick = ApplyDayFilter(session, day);
  return choice;
}

}  // namespace vantrel::cmd
