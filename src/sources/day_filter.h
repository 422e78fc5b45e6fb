#pragma once
// The day filter: the lines of one day of the current log file, read again
// into an emptied store (records, WOD and HRD sets, fitter messages).
#include <cstdint>
#include <filesystem>
#include <string>

#include "state/session.h"

namespace vantrel {

// What picking a day did.
enum class DayPick : std::uint8_t {
  Shown,        // the day's lines (or with "all days" the whole batch) were read
  NotWhole,     // read, but a file of it failed (its message said why)
  Following,    // refused while a recording is followed
  LoadRunning,  // refused while a load runs (a message said so)
  NoLogFiles,   // the last batch holds no decoder log
  NoDayLines,   // no line of the day in the batch's log files
  ReadFailed,   // a file could not be read or temp.txt written (a message said why); nothing changed
};

// temp.txt in the program's folder, or in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache, then vantrel-decoder/) when the program's
// folder cannot be written: the current file's first line, then its lines
// whose field 2 begins with the day.
std::filesystem::path DayFilterPath(const Session& session);

// Runs when a day is picked in dayList: the day's lines of every log file of
// the last batch, in batch order, are written to temp.txt, which is loaded
// into the emptied store, and dayFiles names the log files they came from;
// "all days" reads the batch's files in full again, each with its reader.
// Writes temp.txt completely first; when a file cannot be read or temp.txt
// cannot be written it shows "Open Error", leaves the store as it was and
// gives false. A day without a line, or a batch without log files, leaves the
// store as it was and says so in the status line. Returns which of these
// happened (never Following, which the command refuses before).
DayPick ApplyDayFilter(Session& session, const std::string& day);
// The status line after a day without a line, and after a pick when the last
// batch was not of log files.
std::string NoDayLinesText(const std::string& day);
inline constexpr std::string_view kNoLogFilesText = "the day filter needs decoder log files; nothing changed";

}  // namespace vantrel
