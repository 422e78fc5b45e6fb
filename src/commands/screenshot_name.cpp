/*
 * Builds the bitmap and PNG names of a screenshot and picks the path to write. MayReplace allows a
 * path only when nothing is there or it is a regular file beginning with the given magic bytes.
 * ImageTarget tries the wanted name and then numbered names.
 */
#include "commands/screenshot_name.h"

#include <algorithm>
#include <fstream>

namespace vantrel {
namespace {

// Nothing there, or a regular file that starts with magic.
bool MayReplace(const std::filesystem::path& path, std::string_view magic) {
  std::error_code ec;
  // symlink_status does not follow links, so a symlink counts as non-regular and is never
  // replaced.
  const auto status = std::filesystem::symlink_status(path, ec);
  // A path whose status cannot be read is treated as free.
  if (ec || status.type() == std::filesystem::file_type::not_found) return true;
  if (status.type() != std::filesystem::file_type::regular) return false;
  std::ifstream in(path, std::ios::binary);
  std::string head(magic.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the magic fails the gcount check, so an empty file is not replaced.
  return in.gcount() == static_cast<std::streamsize>(magic.size()) && head == magic;
}

}  // namespace

std::string ScreenshotFileName(std::string_view imagePath, std::string_view dayText, std::string_view currentPath) {
  std::string name(imagePath);
  if (!name.empty() && name.back() != '/') name += '/';
  // Only the part after the last '/' is used, so "/data/pass.log" gives "pass.log"; no other
  // separator is split on.
  const std::size_t slash = currentPath.find_last_of('/');
  const std::string_view input = slash == std::string_view::npos ? currentPath : currentPath.substr(slash + 1);
  if (dayText.find("all") != std::string_view::npos) {
    name += "vantrel_";
    name += input;
    // Spaces are removed from the whole name, the folder prefix included; the one-day branch
    // removes none.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
  } else {
    name += "vt1_";
    // A day text "a.b/c" contributes "abc".
    for (char c : dayText)
      if (c != '.' && c != '/') name += c;
    name += '_';
    name += input;
  }
  return name + ".bmp";
}

std::filesystem::path PngNameFor(const std::filesystem::path& bitmap) {
  std::filesystem::path png = bitmap;
  return png.replace_extension(".png");
}

std::filesystem::path ImageTarget(const std::filesystem::path& wanted, std::string_view magic) {
  if (MayReplace(wanted, magic)) return wanted;
  const std::filesystem::path folder = wanted.parent_path();
  const std::string stem = wanted.stem().string(), extension = wanted.extension().string();
  // After wanted itself, this tries "-2" through "-999", so "shot.bmp" is followed by
  // "shot-2.bmp"; the empty path means every name was taken.
  for (int n = 2; n <= 999; ++n) {
    const std::filesystem::path candidate = folder / (stem + "-" + std::to_string(n) + extension);
    if (MayReplace(candidate, magic)) return candidate;
  }
  return {};
}

}  // namespace vantrel
