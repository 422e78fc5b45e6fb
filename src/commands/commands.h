#pragma once
// The command layer: one function for each menu command and each window
// event that runs code. The window and the CLI call only these, so they
// cannot drift apart. Each works on the session and leaves what the user
// sees in its view state and charts; the host shows messages and dialogs.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sources/batch.h"
#include "state/orbit_set_kind.h"
#include "state/session.h"

namespace vantrel::cmd {

// Load of MainWindow: the presenter of loads, channel labels from the
// catalogue, imagePath (the program's folder), then conf.ini.
void StartUp(Session& session);

// Plugs the presenter (view/load_presenter.h) into the session as the sink of
// its load events, unless it has one. Every command that loads does this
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
// Files given without a dialog (the command line), loaded as the open command
// of their format would. Returns the number of files that could not be read.
int OpenFiles(Session& session, SourceFormat format, std::vector<std::string> paths);
// The format of such files from their extensions: ".log" log, ".csv"
// SatNOGS, anything else binary. Empty when the files disagree.
std::optional<SourceFormat> FormatFromExtensions(const std::vector<std::string>& files);

// The "TLM File" menu. The CSV and the report go beside the loaded input;
// the WOD and HRD CSV files into folder, by default the folder of the loaded
// input (the working directory when nothing was loaded), of the set shown by
// wodSetSelector / hrdSetSelector unless a set number is given. Each returns whether its
// file was written and leaves its result in the status line.
bool ExportTelemetryCsv(Session& session);
bool ExportReport(Session& session);
bool ExportOrbitSetCsv(Session& session, const OrbitSetKind& kind, std::optional<int> set = {},
                       std::optional<std::filesystem::path> folder = {});
// "Write WOD CSV File" and "Write HRD CSV File".
bool ExportWodCsv(Session& session, std::optional<int> set = {}, std::optional<std::filesystem::path> folder = {});
bool ExportHrdCsv(Session& session, std::optional<int> set = {}, std::optional<std::filesystem::path> folder = {});

// "Show only valid data": toggles its check mark; the chart follows at its
// next redraw.
void ToggleValidOnly(Session& session);
// "Show Raw Values": the second satellite's frames of the last loaded file,
// read with the frame reader of its format; refused with a message after a
// decoder log or before any load. Returns false when the load failed or was
// refused.
bool ShowRawValues(Session& session);

// The frame selector moved: counter and frame view of that record.
void ChooseFrame(Session& session, int value);
// The set selector of the kind moved: position label, then the chart of the
// chosen channel.
void ChooseSet(Session& session, const OrbitSetKind& kind, int value);
// The WOD / HRD set selector moved.
void ChooseWodSet(Session& session, int value);
void ChooseHrdSet(Session& session, int value);
// A selector button was clicked: the channel is chosen and charted. Slots
// outside 0..93 do nothing.
void ChooseChannel(Session& session, int slot);
// The chart style box: ticked draws bars, clear draws lines.
void ChooseChartStyle(Session& session, bool ticked);
// A day was picked in the day filter: the current log file's lines of that
// day are read again. Returns false when that failed or was refused.
bool ChooseDay(Session& session, const std::string& day);

// Whether a load runs; its event pumps may run the commands above, and the
// loads among them are then refused with a message.
inline bool IsLoading(const Session& session) { return session.loading(); }

}  // namespace vantrel::cmd
