#include "sources/day_filter.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>

#include "sources/log_reader.h"
#include "sources/reader_steps.h"
#include "sources/text_file.h"
#include "state/errors.h"
#include "state/orbit_sets.h"
#include "state/output_file.h"
#include "state/user_folders.h"

namespace vantrel {

namespace {

// The store then holds exactly the chosen day: its records, and the sets and
// messages its lines complete; the event starts the controls afresh.
void ClearForDay(Session& session, const std::string& day) {
  session.store.ClearAll();
  ResetAllChunks(session.decode);
  session.events().StoreClearedForDay(day);
}

}  // namespace

std::filesystem::path DayFilterPath(const Session& session) {
  namespace fs = std::filesystem;
  // An installed program's folder is not writable: then the user's cache.
  if (::access(session.programFolder.c_str(), W_OK) == 0) return session.programFolder / "temp.txt";
  fs::path cache = UserFolder("XDG_CACHE_HOME", ".cache");
  if (cache.empty()) cache = fs::temp_directory_path();
  const fs::path folder = cache / "vantrel-decoder";
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder / "temp.txt";
}

bool ApplyDayFilter(Session& session, const std::string& day) {
  LoadCommand command(session);
  if (!command) return false;
  const std::string source = session.currentPath;
  if (day == kAllDays) {
    // The whole current file again, as it was first read.
    ClearForDay(session, day);
    return LoadLogFile(session, source);
  }
  const std::filesystem::path target = DayFilterPath(session);

  // temp.txt is written completely before the store changes. The first line
  // goes ahead of the day's lines: the reader passes over the first line,
  // so no line of the day is lost.
  OutputFile out(target);
  try {
    TextLines lines(source);
    std::string buffer;
    std::string_view line;
    std::string_view lineDay;
    for (bool first = true; lines.Next(line) && out.ok(); first = false) {
      if (!first && !(DayOfLogLine(line, lineDay) && lineDay == day)) continue;
      buffer.append(line).append("\r\n");
      if (buffer.size() >= (1 << 20)) {
        out.Write(buffer);
        buffer.clear();
      }
    }
    out.Write(buffer);
  } catch (const VantrelError& error) {
    ShowOpenError(session, source, error);
    return false;  // out removes its temporary file
  }
  if (!out.Commit()) {
    ShowWriteError(session.host, target, out.error());
    return false;
  }

  ClearForDay(session, day);
  return LoadLogFile(session, target.string());
}

}  // namespace vantrel
