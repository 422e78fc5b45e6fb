#include "sources/batch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "sources/reader_steps.h"

namespace vantrel {
namespace {

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  if (less) return true;
  const bool greater = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  return !greater && a < b;  // equal but for case: a fixed order all the same
}

// Characters of a UTF-8 text (continuation bytes are not counted).
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The batch itself, with the load command already held: each file with the
// batch's one reader, or (format empty) with the reader its extension picks.
// The store is emptied first when a file's reader replaces what is loaded
// (binary and log files), so a SatNOGS export loaded with its log adds to
// the log's frames. A batch of which a file could be read joins the recent
// files.
int LoadPaths(Session& session, std::optional<SourceFormat> format, std::vector<std::string> paths, bool resetStore) {
  std::vector<std::string> list = SortBatchPaths(std::move(paths));
  std::vector<std::string> logFiles;
  for (const std::string& path : list)
    if (FormatOf(ReaderOf(format, path)).hasDays) logFiles.push_back(path);
  session.events().BatchStarted(!logFiles.empty());
  if (resetStore || BatchResetsStore(format, list)) ResetForBatch(session);
  session.batchPaths = list;
  session.batchFormat = format;
  session.batchLogPaths = std::move(logFiles);
  session.dayFiles.clear();
  int failed = 0;
  for (const std::string& path : list) {
    session.currentPath = path;
    session.events().FileQueued(path);
    if (!FormatOf(ReaderOf(format, path)).load(session, path)) ++failed;
  }
  if (failed < static_cast<int>(list.size())) session.events().BatchRead(format, list);
  return failed;
}

}  // namespace

std::vector<std::string> SplitDialogNames(const std::string& text) {
  if (text.find('\0') == std::string::npos) return {text};
  const std::string r = text + '\0';
  std::vector<std::string> paths;
  std::string directory;
  bool first = true;
  for (std::size_t start = 0, nul; (nul = r.find('\0', start)) != std::string::npos; start = nul + 1) {
    std::string piece = r.substr(start, nul - start);
    if (first) {
      directory = std::move(piece);
      first = false;
    } else {
      paths.push_back(directory + kSeparator + piece);
    }
  }
  return paths;
}

std::size_t DialogNameTextLength(const std::vector<std::string>& paths) {
  if (paths.empty()) return 0;
  if (paths.size() == 1) return CharacterCount(paths.front());
  const std::filesystem::path directory = std::filesystem::path(paths.front()).parent_path();
  std::size_t length = CharacterCount(directory.native());
  for (const std::string& path : paths) {
    const std::filesystem::path p(path);
    length += 1 + CharacterCount(p.parent_path() == directory ? p.filename().native() : path);
  }
  return length;
}

std::vector<std::string> SortBatchPaths(std::vector<std::string> paths) {
  std::stable_sort(paths.begin(), paths.end(), LessIgnoringCase);
  return paths;
}

bool BatchResetsStore(std::optional<SourceFormat> format, const std::vector<std::string>& paths) {
  return std::ranges::any_of(
      paths, [format](const std::string& path) { return FormatOf(ReaderOf(format, path)).resetsStore; });
}

bool RefusedInRawMode(Session& session, SourceFormat format) {
  return RefusedInRawMode(session, format, {std::string()});
}

bool RefusedInRawMode(Session& session, std::optional<SourceFormat> format, const std::vector<std::string>& paths) {
  if (!session.rawMode || BatchResetsStore(format, paths)) return false;
  // Every file of the batch adds to the store: the first one's format says why.
  session.events().Refused(Refusal::AddsToRawValues, FormatOf(ReaderOf(format, paths.front())).addsInRawModeText);
  return true;
}

void ResetForBatch(Session& session) {
  ClearForLoad(session);
  ResetStore(session);
  session.events().MessagesCleared();
}

int LoadFileBatch(Session& session, SourceFormat format, const FileDialogResult& choice) {
  if (std::holds_alternative<DialogCancelled>(choice)) return 0;
  std::vector<std::string> paths;
  std::size_t length = 0;
  if (const auto* text = std::get_if<DialogNameText>(&choice)) {
    length = CharacterCount(text->text);
    if (length <= kNameBufferSize) paths = SplitDialogNames(text->text);
  } else {
    paths = std::get<std::vector<std::string>>(choice);
    length = DialogNameTextLength(paths);
  }
  if (length > kNameBufferSize) {
    session.events().Refused(Refusal::TooManyFiles, kTooManyFilesText);
    return 0;
  }
  if (paths.empty()) return 0;  // nothing chosen: as a cancel
  return LoadChosenFiles(session, format, std::move(paths));
}

int LoadChosenFiles(Session& session, std::optional<SourceFormat> format, std::vector<std::string> paths) {
  if (RefusedInRawMode(session, format, paths)) return -1;
  LoadCommand command(session);
  if (!command) return -1;
  return LoadPaths(session, format, std::move(paths), false);
}

int ReloadBatch(Session& session) {
  if (session.batchPaths.empty()) return 0;
  LoadCommand command(session);
  if (!command) return -1;
  return LoadPaths(session, session.batchFormat, session.batchPaths, true);
}

}  // namespace vantrel
