#pragma once
// The user's folders of the desktop: configuration, cache, pictures.
#include <cstdlib>
#include <filesystem>

namespace vantrel {

// $variable when it holds an absolute path, else $HOME/homeRelative; empty
// when neither is set.
inline std::filesystem::path UserFolder(const char* variable, const char* homeRelative) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / homeRelative;
  return {};
}

}  // namespace vantrel
