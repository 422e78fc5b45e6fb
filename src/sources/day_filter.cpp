#include "sources/day_filter.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <unistd.h>

#include "sources/frame_file.h"
#include "sources/reader_steps.h"
#include "sources/log_reader.h"
#include "sources/text_file.h"
#include "state/errors.h"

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

// A failure to write temp.txt, told apart from a failure to read the log.
class WriteError : public VantrelError {
 public:
  explicit WriteError(const VantrelError& error) : VantrelError(error) {}
};

// A file written under a temporary name and renamed into place when complete.
class TempFileWriter {
 public:
  explicit TempFileWriter(std::filesystem::path target)
      : target_(std::move(target)), temp_(target_.string() + ".part-" + std::to_string(::getpid())) {
    file_ = std::fopen(temp_.c_str(), "wb");
    if (!file_) throw WriteError(FileError(errno, true));
    buffer_.reserve(1 << 20);
  }
  ~TempFileWriter() {
    if (file_) std::fclose(file_);
    if (!committed_) std::remove(temp_.c_str());
  }
  TempFileWriter(const TempFileWriter&) = delete;
  TempFileWriter& operator=(const TempFileWriter&) = delete;

  void WriteLine(std::string_view line) {
    buffer_.append(line);
    buffer_.append("\r\n");
    if (buffer_.size() >= (1 << 20)) Flush();
  }

  void Commit() {
    Flush();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) throw WriteError(FileError(errno, false));
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) throw WriteError(FileError(errno, true));
    committed_ = true;
  }

 private:
  void Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      throw WriteError(FileError(errno ? errno : EIO, false));
    buffer_.clear();
  }

  std::filesystem::path target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  std::string buffer_;
  bool committed_ = false;
};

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
  try {
    TextLines lines(source);
    TempFileWriter out(target);
    std::string_view line;
    if (lines.Next(line)) out.WriteLine(line);
    std::string_view lineDay;
    while (lines.Next(line))
      if (DayOfLine(line, lineDay) && lineDay == day) out.WriteLine(line);
    out.Commit();
  } catch (const WriteError& error) {
    ShowOpenError(session, target.string(), error);
    return false;
  } catch (const VantrelError& error) {
    ShowOpenError(session, source, error);
    return false;
  }

  session.view.Label9 = day;
  session.store.ClearRecords();
  return LoadLogFile(session, target.string());
}

}  // namespace vantrel
