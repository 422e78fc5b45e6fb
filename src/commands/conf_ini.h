#pragma once
// conf.ini: the settings file a user writes by hand.
//
//   # a comment
//   IMAGE_PATH = /home/me/shots/
//   SCREENSHOT = yes
//
// Empty lines and lines starting with "#" are skipped. Keys are matched in
// any letter case; the key is the text before the first "=", the value the
// text after it, both without leading and trailing spaces. The last line of a
// key wins; unknown keys are ignored. A line without "=" stops the reading:
// the lines before it stay in force.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/session.h"

namespace vantrel {

struct ConfIniSettings {
  std::optional<std::string> imagePath;  // IMAGE_PATH: folder prefix of screenshot names
  std::optional<bool> screenshot;        // SCREENSHOT: "YES" in any case shows the button
  std::string error;                     // why the reading stopped early; empty when read to the end
};

// The settings of a conf.ini text. Lines end in CR LF or LF alone. An empty
// text has no settings and no error.
ConfIniSettings ParseConfIni(std::string_view text);

// A conf.ini read, and why it could not be read to its end (empty when it was).
struct ConfIniFile {
  std::filesystem::path path;
  std::string error;
};
// "<path> could not be read to its end: <error>"
std::string ConfIniErrorText(const ConfIniFile& file);

// Reads conf.ini from the program's folder (when it has none, from
// ../share/vantrel-decoder/ relative to it, where an install puts it) and
// then, when the user has one, from ~/.config/vantrel-decoder/ (that one wins
// key by key), and applies the settings to imagePath and screenshotButton. A
// file that cannot be read or stops early shows a message box titled with the
// program's title (ConfIniErrorText); the settings read before stay. Returns
// the files read (or tried: the program's own always).
std::vector<ConfIniFile> ReadConfIni(Session& session);

// The user's own conf.ini: $XDG_CONFIG_HOME or ~/.config, then vantrel-decoder/.
std::filesystem::path UserConfIniPath();

}  // namespace vantrel
