/*
 * Reads the hand-written settings files and applies them to the session. ReadConfIni tries the
 * program's default file, which must exist, and then the user's optional one. Each goes through
 * ReadFile, which loads the bytes, parses them with ParseConfIni, applies the keys found at once
 * and shows a message when the reading failed or stopped early. Since each file is applied in turn
 * and only keys present are set, the user's file overrides the default one key by key.
 */
#include "commands/conf_ini.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sources/batch.h"
#include "state/user_folders.h"

namespace vantrel {
namespace {

// Texts above this size are cleared before parsing, so such a file applies no settings at all.
constexpr std::size_t kMaxConfBytes = 1 << 20;  // a hand-written file is far smaller

// Only spaces are trimmed, so a key written with a leading tab does not match any known key.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The line as a user reads it in a message: printable ASCII, at most 60 characters.
std::string Shown(std::string_view line) {
  std::string shown;
  // Each byte that is not printable becomes '?', so a tab in the line shows as "?" in the message.
  for (char c : line.substr(0, 60)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (line.size() > 60) shown += "...";
  return shown;
}

// Only keys the file set are written, so a key it lacks keeps the value an earlier file gave.
void Apply(const ConfIniSettings& settings, Session& session) {
  if (settings.imagePath) session.imagePath = *settings.imagePath;
  if (settings.screenshot) session.view.screenshotButton = *settings.screenshot;
}

// Reads and applies one file; nothing when it is optional and not there.
std::optional<ConfIniFile> ReadFile(Session& session, const std::filesystem::path& path, bool mustExist) {
  std::error_code ec;
  // The error_code overload keeps exists from throwing; an error there counts as "not there" for
  // the optional file.
  if (!mustExist && !std::filesystem::exists(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
  }
  std::string error;
  // A folder is reported as unreadable as well; when errno holds no code, the text of ENOENT is
  // used.
  if (!in || std::filesystem::is_directory(path, ec)) {
    error = std::strerror(errno ? errno : ENOENT);
  } else if (text.size() > kMaxConfBytes) {
    error = "the file is larger than 1 MiB; it was not read";
    text.clear();
  }
  // Parsing and applying run even after an error: the lines before a stop stay in force, and an
  // unread or oversized file gives an empty text, which sets nothing.
  ConfIniSettings settings = ParseConfIni(text);
  Apply(settings, session);
  // A read error takes precedence over a parse error of the same file.
  if (error.empty()) error = settings.error;
  const ConfIniFile file{path, error};
  if (!error.empty()) session.host.ShowMessage(ConfIniErrorText(file), std::string(kProgramTitle), MessageIcon::None);
  return file;
}

// The default conf.ini: the program's own, else the one an install puts into
// <prefix>/share/vantrel-decoder/ beside <prefix>/bin/. When neither exists,
// the program's own, so that the message names it.
std::filesystem::path DefaultConfIniPath(const std::filesystem::path& programFolder) {
  const std::filesystem::path own = programFolder / "conf.ini";
  const std::filesystem::path shared = programFolder / ".." / "share" / "vantrel-decoder" / "conf.ini";
  std::error_code ec;
  // The shared file is used only when the program's own is missing, e.g.
  // bin/../share/vantrel-decoder/conf.ini normalized to share/vantrel-decoder/conf.ini beside bin.
  if (!std::filesystem::exists(own, ec) && std::filesystem::exists(shared, ec)) return shared.lexically_normal();
  return own;
}

}  // namespace

ConfIniSettings ParseConfIni(std::string_view text) {
  ConfIniSettings settings;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without '\n' still gets parsed, and the loop then ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The counter also counts empty and comment lines, so the number in the error matches the line
    // in an editor.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      settings.error = "line " + std::to_string(number) + " (\"" + Shown(line) +
                       "\") has no \"=\"; the lines after it were not read";
      break;
    }
    const std::string_view key = TrimSpaces(line.substr(0, eq));
    const std::string_view value = TrimSpaces(line.substr(eq + 1));
    if (EqualsIgnoringCase(key, "IMAGE_PATH"))
      settings.imagePath = std::string(value);
    else if (EqualsIgnoringCase(key, "SCREENSHOT"))
      settings.screenshot = EqualsIgnoringCase(value, "YES");
  }
  return settings;
}

std::filesystem::path UserConfIniPath() {
  const std::filesystem::path config = UserFolder("XDG_CONFIG_HOME", ".config");
  // An empty path means no user folder was found; ReadConfIni then skips the user file.
  return config.empty() ? config : config / "vantrel-decoder" / "conf.ini";
}

std::string ConfIniErrorText(const ConfIniFile& file) {
  return file.path.string() + " could not be read to its end: " + file.error;
}

std::vector<ConfIniFile> ReadConfIni(Session& session) {
  std::vector<ConfIniFile> files;
  // With mustExist true ReadFile never returns nothing, so the program's own file is always in the
  // result, even when missing.
  if (std::optional<ConfIniFile> file = ReadFile(session, DefaultConfIniPath(session.programFolder), true))
    files.push_back(std::move(*file));
  if (const std::filesystem::path user = UserConfIniPath(); !user.empty())
    if (std::optional<ConfIniFile> file = ReadFile(session, user, false)) files.push_back(std::move(*file));
  return files;
}

}  // namespace vantrel
