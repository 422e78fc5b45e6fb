/*
 * Chooses the names of export files and words what happened to them. ExportStem cuts an input path
 * at the first dot of its file name. ChooseExportTarget tries numbered names in turn, skipping
 * loaded inputs and passing over existing files that do not begin with the export's first line,
 * and it remembers the first file passed over. ChosenExportTarget accepts a dialog's choice unless
 * it is an input or not a regular file, and falls back to the same search. ReplacesForeignFile
 * tells whether a dialog's choice would overwrite another program's file.
 */
#include "export/export_name.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vantrel {
namespace {

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
// STEM-WHAT-2 .. STEM-WHAT-kLastNumber are tried before giving up.
constexpr int kLastNumber = 999;

// Length of the part of path up to (without) the first "." of its file name.
std::size_t StemEnd(std::string_view path) {
  // Where the preferred separator is "/", a backslash is part of a file name; elsewhere both
  // slashes separate folders.
  const std::size_t slash = path.find_last_of(kSeparator == '/' ? std::string_view("/") : std::string_view("/\\"));
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  while (nameStart < path.size() && path[nameStart] == '.') ++nameStart;  // a hidden file's leading dots
  const std::size_t dot = path.find('.', nameStart);
  return dot == std::string_view::npos ? path.size() : dot;
}

bool SameFile(const std::string& a, const std::string& b) {
  // Equal strings count as the same file without a look at the disk; an error from equivalent, as
  // for a missing file, counts as different.
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

bool IsInput(const std::string& name, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (SameFile(name, input)) return true;
  return false;
}

// Whether the file begins with line and CR LF: an export's own earlier file.
bool BeginsWithLine(const std::string& path, std::string_view line) {
  std::ifstream in(path, std::ios::binary);
  // It reads exactly the line plus two bytes; a shorter file, or one that cannot be opened, gives
  // a smaller gcount and false.
  std::string head(line.size() + 2, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  return static_cast<std::size_t>(in.gcount()) == head.size() && head.compare(0, line.size(), line) == 0 &&
         head.compare(line.size(), 2, "\r\n") == 0;
}

enum class Spot { Usable, Foreign };

Spot Inspect(const std::string& name, std::string_view firstLine) {
  std::error_code ec;
  // symlink_status looks at a link itself, not its target, so a link is never a regular file here
  // and is kept.
  const std::filesystem::file_status status = std::filesystem::symlink_status(name, ec);
  // Nothing there. A name that cannot even be looked up is taken too: the
  // write then fails in the same folder and says why.
  if (status.type() == std::filesystem::file_type::not_found || ec) return Spot::Usable;
  if (std::filesystem::is_regular_file(status) && BeginsWithLine(name, firstLine)) return Spot::Usable;
  return Spot::Foreign;  // another program's file, a link, a folder, ...
}

}  // namespace

std::string ExportStem(std::string_view inputPath) { return std::string(inputPath.substr(0, StemEnd(inputPath))); }

std::string ExportFileName(std::string_view inputPath, std::string_view extension) {
  std::string name = ExportStem(inputPath);
  name += extension;
  return name;
}

ExportTarget ChooseExportTarget(std::string_view stem, std::string_view what, std::string_view extension,
                                std::string_view firstLine, const std::vector<std::string>& inputs) {
  ExportTarget target;
  // n = 0 gives STEM EXT, n = 1 STEM-WHAT EXT, n = 2..999 STEM-WHAT-n EXT: 1000 names in all.
  for (int n = 0; n <= kLastNumber; ++n) {
    std::string name(stem);
    if (n > 0) {
      name += '-';
      name += what;
      if (n > 1) name += '-' + std::to_string(n);
    }
    name += extension;
    // An input is skipped but never recorded as kept.
    if (IsInput(name, inputs)) continue;
    if (Inspect(name, firstLine) == Spot::Usable) {
      target.path = std::move(name);
      return target;
    }
    // Only the first foreign file passed over is remembered, for the status text.
    if (target.kept.empty()) target.kept = std::move(name);
  }
  // path stays empty when all 1000 names were inputs or foreign files.
  return target;
}

ChosenName SplitChosenName(std::string_view chosen) {
  const std::string extension = std::filesystem::path(chosen).extension().string();
  // A file name without a dot has an empty extension and stays whole as the stem.
  return {std::string(chosen.substr(0, chosen.size() - extension.size())), extension};
}

ExportTarget ChosenExportTarget(std::string_view chosen, std::string_view what, std::string_view firstLine,
                                const std::vector<std::string>& inputs) {
  const std::string path(chosen);
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
  // As in Inspect, a failed lookup counts as replaceable, so the write itself reports the failure.
  const bool replaceable =
      ec || status.type() == std::filesystem::file_type::not_found || std::filesystem::is_regular_file(status);
  // No first-line check here: the dialog's consent covers a regular file of any content.
  if (replaceable && !IsInput(path, inputs)) return {path, {}};
  const ChosenName name = SplitChosenName(chosen);
  ExportTarget target = ChooseExportTarget(name.stem, what, name.extension, firstLine, inputs);
  // For a folder or a link, the n = 0 name rebuilt from stem and extension is the chosen path
  // again and is kept by Inspect; only an input, which IsInput skips, leaves kept empty.
  if (target.kept.empty()) target.kept = path;  // an input: passed over without a look
  return target;
}

bool ReplacesForeignFile(std::string_view chosen, const std::vector<std::string>& firstLines,
                         const std::vector<std::string>& inputs) {
  const std::string path(chosen);
  std::error_code ec;
  // A missing path, a folder, a link or a failed lookup has nothing this export would replace.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)) || ec) return false;
  if (IsInput(path, inputs)) return false;  // kept in any case
  for (const std::string& line : firstLines)
    if (BeginsWithLine(path, line)) return false;
  return true;
}

std::string WrittenText(const ExportTarget& target) {
  std::string text;
  if (!target.kept.empty()) text = target.kept + " was not written by this program and has been kept; ";
  text += target.path;
  text += " has been written";
  return text;
}

std::string NoFreeNameText(std::string_view stem, std::string_view what, std::string_view extension) {
  const std::string first = std::string(stem) + std::string(extension);
  const std::string last =
      std::string(stem) + "-" + std::string(what) + "-" + std::to_string(kLastNumber) + std::string(extension);
  // For stem "pass1", what "telemetry" and ".csv": "every name from pass1.csv to
  // pass1-telemetry-999.csv belongs to another file".
  return "every name from " + first + " to " + last + " belongs to another file";
}

}  // namespace vantrel
