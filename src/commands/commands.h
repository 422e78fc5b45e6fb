#pragma once
// The command layer: one function for each menu command and each window
// event that runs code. The window and the CLI call only these, so they
// cannot drift apart. Each works on the session and leaves what the user
// sees in its view state and charts; the host shows messages and dialogs.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_results.h"
#include "commands/follow_commands.h"
#include "export/export_result.h"
#include "sources/batch.h"
#include "state/orbit_set_kind.h"
#include "state/session.h"
#include "view/frame_view.h"

namespace vantrel::cmd {

// Start-up, before the first command: the presenter of loads, channel
// labels from the catalogue, imagePath (the program's folder), then conf.ini.
void StartUp(Session& session);

// Plugs the presenter (view/load_presenter.h) into the session as the
// listener of its load events that shows them, unless it has one. Every command that loads does this
// first; tests and tools that run a reader or the assembly without a command
// call it themselves.
void PresentLoads(Session& session);

// The three open commands of the "File" menu: the command's file dialog
// through the host, then the chosen files as one batch. A cancel changes
// nothing. While a load runs the command is refused with a message, and so
// is "Open CSV (SatNOGS)" while raw values are shown.
void OpenBinaryFiles(Session& session);   // "Open Binary File"
void OpenLogFiles(Session& session);      // "Open Log File"
void OpenSatnogsFiles(Session& session);  // "Open CSV (SatNOGS)"
// Files given without a dialog (the command line, a drop), loaded as the open
// command of format would; without a format (files of mixed kinds) each with
// the reader its extension picks, after the reset of Open Binary File when
// any of them is a binary or log file. Returns the number of files that could
// not be read.
int OpenFiles(Session& session, std::optional<SourceFormat> format, std::vector<std::string> paths);
// "Reload" (F5): the last batch again with its readers, from an emptied store
// (a SatNOGS batch too), then the day chosen in dayList unless it was "all
// days", then raw values when they were shown. When a file of the batch is
// gone, a message names it and nothing changes. Returns whether everything
// was read again.
bool Reload(Session& session);
// An entry of the "Recent files" submenu (recentMenu, 0 the newest): that
// batch with its readers, as its open command loads it. When a file of it is
// gone, a message names it, the entry leaves the list and nothing else
// changes. Returns whether every file was read.
bool OpenRecent(Session& session, std::size_t entry);
// "Clear list" at the end of the "Recent files" submenu: every entry leaves it.
void ClearRecentFiles(Session& session);
// "Close" (Ctrl+W): the window as a load of no file leaves it: an empty store,
// no batch, no day, no raw values, an empty status line and the program's
// name alone in the title; a followed recording is no longer followed.
// Refused with a message while a load runs. Returns whether it closed.
bool CloseBatch(Session& session);
// The text of a recent batch's entry: the first file's name, "+N" for the
// other files, then the readers' names, e.g. "pass.log +1 (log)" or
// "pass.csv +1 (log, satnogs)".
std::string RecentEntryText(const RecentBatch& batch);
// The format of such files from their extensions: ".log" log, ".csv"
// SatNOGS, anything else binary. Empty when the files disagree: OpenFiles
// then reads each with the reader of its extension.
std::optional<SourceFormat> FormatFromExtensions(const std::vector<std::string>& files);

// The "TLM File" menu. The CSV and the report go beside the loaded input;
// the WOD and HRD CSV files into folder, by default the folder of the loaded
// input (the working directory when nothing was loaded), of the set shown by
// wodSetSelector / hrdSetSelector unless a set number is given. Each returns
// what it did and shows it: ExportResultText in the status line, and a
// "Write Error" message when a file could not be written. The report, which
// prints the frame shown, is refused (NoFrameShown) while no record is shown
// (an empty store), as `vantrel-decode --tlm` refuses it.
ExportResult ExportTelemetryCsv(Session& session);
ExportResult ExportReport(Session& session);
ExportResult ExportOrbitSetCsv(Session& session, const OrbitSetKind& kind, std::optional<int> set = {},
                               std::optional<std::filesystem::path> folder = {});
// "Write WOD CSV File" and "Write HRD CSV File".
ExportResult ExportWodCsv(Session& session, std::optional<int> set = {},
                          std::optional<std::filesystem::path> folder = {});
ExportResult ExportHrdCsv(Session& session, std::optional<int> set = {},
                          std::optional<std::filesystem::path> folder = {});

// The exports of the "TLM File" menu.
enum class Export { TelemetryCsv, Report, WodCsv, HrdCsv };
// Their "... to..." entries: the save dialog through the host, starting in
// the input's folder with the file the plain entry would write there (which
// passes over a recording of the usual name); the export then goes to the
// chosen file, so that a read-only input folder is no dead end. The dialog
// asked before the user chose an existing file: a file of this program there
// is replaced (whole, once everything is written); a regular file that no
// export of this program wrote may be a recording, so a second question asks
// (No by default), and No writes nothing (ForeignFileKept); a loaded input,
// or anything but a regular file, is kept and the export takes a numbered
// name beside it (export_name.h). When there is nothing to export the result
// says so and no dialog opens; a cancel writes and changes nothing
// (Cancelled). The result is shown as the plain entries show theirs.
ExportResult ExportTo(Session& session, Export what);
// The caption of that entry, e.g. "Write CSV File to...".
std::string_view ExportToEntry(Export what);
// A plain entry of the menu: the plain export, except that when it could not
// write into a folder that takes no new files (a read-only folder), the
// "Write Error" box asks (No by default) whether to choose another place,
// and Yes runs ExportTo. The status line says the file could not be written
// until then.
ExportResult ExportFromMenu(Session& session, Export what);
// The text of that question: the write error, and the offer of the entry.
std::string OtherPlaceQuestion(const ExportResult& result, Export what);

// "Show only valid data": toggles its check mark and draws the chart of the
// chosen channel again, leaving out (or putting back) the invalid records.
void ToggleValidOnly(Session& session);
// "Show Raw Values": the second satellite's frames of the last loaded file,
// read with the frame reader of its format; refused with a message after a
// decoder log or before any load. Returns what was done.
RawValues ShowRawValues(Session& session);
// "Show Raw Values" is a check mark (showRawChecked): ticking it is
// ShowRawValues; clearing it reads the last batch again calibrated, with the
// day chosen, as Reload does (when a file of the batch is gone, a message
// names it and the raw values stay). Returns whether that was done whole.
bool ToggleRawValues(Session& session);

// The frame selector moved: counter and frame view of that record.
void ChooseFrame(Session& session, int value);
// A frame number typed into the go-to box (frameGoTo) and Enter: the frame
// selector moves there. A time moves it to the first record (in time) at or
// after it: "hh:mm:ss" counted on from the first record's time, or
// "YYYY-MM-DD hh:mm:ss" (RecordAtTypedTime); a time before the first record
// shows that one and the status line says so. A text that is neither, or a
// number of no loaded frame, is refused with a status line saying why; empty
// text does nothing.
// Returns whether the selector moved there.
bool GoToFrame(Session& session, std::string_view text);
// "there is no frame N; ..." (view/frame_view.h)
using vantrel::NoSuchFrameText;
// The set selector of the kind moved: position label, the note and time of
// the set, then the chart of the chosen channel.
void ChooseSet(Session& session, const OrbitSetKind& kind, int value);
// The WOD / HRD set selector moved.
void ChooseWodSet(Session& session, int value);
void ChooseHrdSet(Session& session, int value);
// A selector button was clicked: the channel is chosen and charted. Slots
// outside 0..93 do nothing.
void ChooseChannel(Session& session, int slot);
// A selector button was Ctrl+clicked: the channel joins the history chart's
// channels or leaves them (see ToggleChartChannel).
void ToggleChartChannel(Session& session, int slot);
// "Time axis" in the Graph menu: the history chart's x axis is time (where
// every shown record has one) or the record number.
void ChooseTimeAxis(Session& session, bool on);
// The chart style box: ticked draws bars, clear draws lines.
void ChooseChartStyle(Session& session, bool ticked);
// A day was picked in the day filter: the current log file's lines of that
// day are read again. Refused while a recording is followed, with
// DayChoiceText in the status line. Returns what was done.
DayChoice ChooseDay(Session& session, const std::string& day);

// The Pass tab is shown, or a command ran while it is: its report
// (passQuality) is made again when the loaded files have changed since it
// was made; not while a load runs. The scope shown stays where the new
// report has it, else all files of the load (the file, when it is one).
void ShowPassQuality(Session& session);
// The Pass tab's file box chose scope (an index into passQuality's scopes).
void ChoosePassScope(Session& session, int scope);
// A count on the Pass tab was clicked: item of group of the scope shown. The
// frame view goes to the first record it concerns, and the status line says
// what it is. Returns false, changing nothing, for an item without a record.
bool GoToPassItem(Session& session, int group, int item);

// Whether a load runs; its event pumps may run the commands above, and the
// loads among them are then refused with a message.
inline bool IsLoading(const Session& session) { return session.loading(); }

}  // namespace vantrel::cmd
