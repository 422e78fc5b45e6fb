/*
 * Builds the names and status texts of a chart's saves and copies. FileNameSafe cleans a text byte
 * by byte. ChartFileName joins the cleaned caption to the input's export stem within a 255-byte
 * name. WithChosenExtension adds the save filter's extension when it is missing, and
 * ChartCopiedText words the status line after a copy.
 */
#include "export/chart_file_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "export/export_name.h"

namespace vantrel {
namespace {

// The longest file name most file systems take, in bytes.
constexpr std::size_t kNameMax = 255;
// Room a caption keeps however long the input's name is.
constexpr std::size_t kLeastCaption = 40;

// UTF-8 continuation bytes have the form 10xxxxxx; a cut must not stop on one.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  // An empty extension never matches, so an empty entry in the dialog's list cannot keep a name
  // unchanged.
  if (end.empty() || end.size() > text.size()) return false;
  return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return Lower(a) == Lower(b); });
}

}  // namespace

std::string FileNameSafe(std::string_view text, std::size_t maxBytes) {
  std::string name;
  name.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    char put = c;
    if (c == '/' || c == '\\' || c == ':')
      put = '-';
    else if (c == '*' || c == '?' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '|' || c == '`')
      put = '_';
    else if (u < 0x20 || u == 0x7F)
      put = ' ';
    // A space at the start or after another space is dropped; control characters turned into
    // spaces collapse the same way.
    if (put == ' ' && (name.empty() || name.back() == ' ')) continue;
    name += put;
  }
  if (name.size() > maxBytes) {
    std::size_t cut = maxBytes;
    while (cut > 0 && IsContinuationByte(name[cut])) --cut;
    name.resize(cut);
  }
  // Trimming runs after the cut, so a cut leaving "abc ." still ends as "abc".
  const std::size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return "chart";
  const std::size_t last = name.find_last_not_of(" .");
  return name.substr(first, last - first + 1);
}

std::string ChartFileName(std::string_view inputPath, std::string_view caption, std::string_view extension) {
  if (inputPath.empty()) return FileNameSafe(caption) + std::string(extension);
  const std::filesystem::path stem(ExportStem(inputPath));
  const std::string input = stem.filename().string();
  const std::size_t fixed = input.size() + extension.size() + 3;  // " - "
  // The caption gets what is left of 255 bytes, but never less than 40, and at most 150: a 20-byte
  // input with ".png" leaves 228, capped to 150; a 250-byte input gives 40.
  const std::size_t room = fixed < kNameMax ? std::max(kNameMax - fixed, kLeastCaption) : kLeastCaption;
  std::string name = FileNameSafe(caption, std::min<std::size_t>(room, 150));
  // The input's name is appended only when the whole name fits in 255 bytes; otherwise the result
  // is just caption plus extension.
  if (fixed + name.size() <= kNameMax) name += " - " + input;
  name += extension;
  return (stem.parent_path() / name).string();
}

std::string WithChosenExtension(std::string_view chosen, std::string_view filterExtension,
                                const std::vector<std::string_view>& extensions) {
  std::string path(chosen);
  // Any of the dialog's extensions keeps the name, so "chart.png" stays as it is with the SVG
  // filter chosen.
  for (const std::string_view extension : extensions)
    if (EndsWithIgnoringCase(chosen, extension)) return path;
  if (EndsWithIgnoringCase(chosen, filterExtension)) return path;
  return path + std::string(filterExtension);
}

std::string ChartCopiedText(ChartCopy what, std::string_view caption) {
  const bool rows = what == ChartCopy::Rows;
  std::string text = rows ? "the rows in view" : "the image";
  if (!caption.empty()) text += " of \"" + std::string(caption) + "\"";
  return text + (rows ? " have been copied to the clipboard as CSV" : " has been copied to the clipboard");
}

}  // namespace vantrel
