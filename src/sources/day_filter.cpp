#include "sources/day_filter.h"

#include <string_view>

#include "sources/log_reader.h"
#include "sources/reader_steps.h"
#include "sources/text_file.h"
#include "state/errors.h"
#include "state/output_file.h"

namespace vantrel {
namespace {

constexpr std::size_t kDayChars = 10;

// The first 10 characters of field 2; false when the line has no field 2.
bool DayOfLine(std::string_view line, std::string_view& day) {
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos) return false;
  const std::size_t second = line.find(',', first + 1);
  if (second == std::string_view::npos) return false;
  const std::size_t third = line.find(',', second + 1);
  const std::string_view field = line.substr(second + 1, third == std::string_view::npos ? std::string_view::npos
                                                                                           : third - second - 1);
  day = field.substr(0, kDayChars);
  return true;
}

}  // namespace

std::filesystem::path DayFilterPath(const Session& session) { return session.programFolder / "temp.txt"; }

bool ApplyDayFilter(Session& session, const std::string& day) {
  LoadCommand command(session);
  if (!command) return false;
  const std::string source = session.store.currentPath;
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
      if (!first && !(DayOfLine(line, lineDay) && lineDay == day)) continue;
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

  session.view.Label9 = day;
  session.store.ClearRecords();
  return LoadLogFile(session, target.string());
}

}  // namespace vantrel
