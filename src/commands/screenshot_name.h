#pragma once
// Names of the screenshot files.
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// The bitmap's name from the screenshot folder prefix, the day filter's text
// and the loaded input. The input's whole file name is part of it, so that
// two inputs of one pass (pass.vantrelbin, pass.log) get names of their own:
// - all days (the day text holds "all", in these lower-case letters):
//   prefix + "vantrel_" + the input's file name, then every space of the
//   whole name removed, + ".bmp";
// - one day: prefix + "vt1_" + the day text without "." and "/" + "_" + the
//   input's file name + ".bmp".
// The prefix is a folder, followed by a separator or not: the name goes into
// that folder either way.
std::string ScreenshotFileName(std::string_view imagePath, std::string_view dayText, std::string_view currentPath);

// The PNG beside a bitmap: its name with the extension replaced by ".png".
std::filesystem::path PngNameFor(const std::filesystem::path& bitmap);

// wanted itself when nothing is there or an image of the given kind (its
// first bytes are magic): a screenshot replaces only images. Otherwise the
// first free or image name of wanted with "-2", "-3", ... before its
// extension; empty when none of 999 is.
std::filesystem::path ImageTarget(const std::filesystem::path& wanted, std::string_view magic);

inline constexpr std::string_view kBmpMagic = "BM";
inline constexpr std::string_view kPngMagic = "\x89PNG\r\n\x1a\n";

}  // namespace vantrel
