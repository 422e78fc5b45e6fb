#include "sources/day_filter.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>

#include "sources/log_reader.h"
#include "sources/reader_steps.h"
#include "sources/recording_formats.h"
#include "sources/recording_input.h"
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
  session.dayFiles.clear();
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

std::string NoDayLinesText(const std::string& day) {
  return "no line of the day " + day + " in the loaded log files; nothing changed";
}

DayPick ApplyDayFilter(Session& session, const std::string& day) {
  LoadCommand command(session);
  if (!command) return DayPick::LoadRunning;
  const std::vector<std::string> files = session.batchLogPaths;
  if (files.empty()) {
    session.events().Refused(Refusal::NoLogFiles, kNoLogFilesText);
    return DayPick::NoLogFiles;
  }
  if (day == kAllDays) {
    // The batch in full again, each file with its reader, as it was first
    // read: its log files, and the other files of a batch of mixed kinds.
    ClearForDay(session, day);
    bool read = true;
    const std::vector<std::string> batch = session.batchPaths;
    for (const std::string& file : batch) {
      session.currentPath = file;
      session.events().FileQueued(file);
      read = FormatOf(ReaderOf(session.batchFormat, file)).load(session, file) && read;
    }
    return read ? DayPick::Shown : DayPick::NotWhole;
  }
  const std::filesystem::path target = DayFilterPath(session);

  // temp.txt is written completely before the store changes: the first
  // file's first line (the reader passes over a first line, so no line of
  // the day is lost), then the day's lines of every file in batch order.
  OutputFile out(target);
  std::size_t dayLines = 0;
  std::vector<std::string> dayFiles;  // those of the files that have lines of the day
  std::string source;
  try {
    std::string buffer;
    const auto keep = [&](std::string_view line) {
      buffer.append(line).append("\r\n");
      if (buffer.size() >= (1 << 20)) {
        out.Write(buffer);
        buffer.clear();
      }
    };
    for (std::size_t f = 0; f < files.size() && out.ok(); ++f) {
      source = files[f];
      RecordingInput input(source, kTextBlockBytes);
      std::uint64_t lines = 0;
      const auto take = [&](std::string_view text) {
        TakeLogLine(
            lines, text,
            [&](std::string_view header) {
              if (f == 0) keep(header);
            },
            [&](std::string_view line) {
              std::string_view lineDay;
              if (!DayOfLogLine(line, lineDay) || lineDay != day) return;
              ++dayLines;
              if (dayFiles.empty() || dayFiles.back() != source) dayFiles.push_back(source);
              keep(line);
            });
      };
      input.ReadLines(
          input.size(), [&] { return out.ok(); }, take);
      if (out.ok()) input.TakeLastLine(take);
    }
    out.Write(buffer);
  } catch (const VantrelError& error) {
    session.events().OpenFailed(source, error);
    return DayPick::ReadFailed;  // out removes its temporary file
  }
  if (dayLines == 0) {
    session.events().Refused(Refusal::NoDayLines, NoDayLinesText(day));
    return DayPick::NoDayLines;  // out removes its temporary file; the store stays
  }
  if (!out.Commit()) {
    session.events().WriteFailed(target.string(), out.error());
    return DayPick::ReadFailed;
  }

  ClearForDay(session, day);
  session.dayFiles = std::move(dayFiles);
  return LoadLogFile(session, target.string()) ? DayPick::Shown : DayPick::NotWhole;
}

}  // namespace vantrel
