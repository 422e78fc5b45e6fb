#pragma once
// Writing a file whole or not at all: the bytes go to a temporary
// file beside the target, which replaces the target only after everything has
// been written and closed. A failure leaves an earlier file of the target's
// name as it was and removes the temporary file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "state/host.h"

namespace vantrel {

class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path target);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Appends bytes as they are; false once anything has failed.
  bool Write(std::string_view bytes);
  // Closes the temporary file and renames it over the target.
  bool Commit();

  bool ok() const { return error_.empty(); }
  // What went wrong first, e.g. "Permission denied"; empty while ok.
  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

 private:
  void Fail(const std::string& what, int errorNumber);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
  std::string error_;
};

// The message box of a failed write: "<target> could not be written: <error>",
// titled "Write Error".
void ShowWriteError(Host& host, const std::filesystem::path& target, const std::string& error);

}  // namespace vantrel
