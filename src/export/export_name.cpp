#include "export/export_name.h"

#include <filesystem>
#include <system_error>

namespace vantrel {
namespace {

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// Length of the part of path up to (without) the first "." of its file name.
std::size_t StemEnd(std::string_view path) {
  const std::size_t slash = path.find_last_of(kSeparator == '/' ? std::string_view("/") : std::string_view("/\\"));
  std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  while (nameStart < path.size() && path[nameStart] == '.') ++nameStart;  // a hidden file's leading dots
  const std::size_t dot = path.find('.', nameStart);
  return dot == std::string_view::npos ? path.size() : dot;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::string ExportFileName(std::string_view inputPath, std::string_view extension) {
  std::string name(inputPath.substr(0, StemEnd(inputPath)));
  name += extension;
  return name;
}

std::string ExportFileNameBeside(std::string_view inputPath, const std::vector<std::string>& inputs,
                                 std::string_view what, std::string_view extension) {
  std::string name = ExportFileName(inputPath, extension);
  bool isInput = SameFile(name, std::string(inputPath));
  for (const std::string& input : inputs) isInput = isInput || SameFile(name, input);
  if (!isInput) return name;
  std::string other(inputPath.substr(0, StemEnd(inputPath)));
  other += '-';
  other += what;
  other += extension;
  return other;
}

}  // namespace vantrel
