#pragma once
// The day filter: the lines of one day of the current log file, read again
// into an emptied store (records, WOD and HRD sets, fitter messages).
#include <filesystem>
#include <string>

#include "state/session.h"

namespace vantrel {

// temp.txt in the program's folder, or in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache, then vantrel-decoder/) when the program's
// folder cannot be written: the current file's first line, then its lines
// whose field 2 begins with the day.
std::filesystem::path DayFilterPath(const Session& session);

// Runs when a day is picked in dayList; "all days" reads the whole current file
// again. Writes temp.txt completely first;
// when the current file cannot be read or temp.txt cannot be written it shows
// "Open Error", leaves the store as it was and gives false. False also when
// another load is running.
bool ApplyDayFilter(Session& session, const std::string& day);

}  // namespace vantrel
