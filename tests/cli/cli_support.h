#pragma once
// Runs vantrel-decode as a user would and captures what it prints.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace vantrel::test {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
      lines.push_back(out.substr(start, nl - start));
    return lines;
  }
};

// args are passed through the shell: quote paths with spaces yourself.
inline CliResult RunCli(const std::string& args, const std::filesystem::path& workDir = {}) {
  const auto dir = FreshDir("cli-capture");
  const std::string cd = workDir.empty() ? "" : "cd '" + workDir.string() + "' && ";
  const std::string cmd = cd + "'" + std::string(VANTREL_DECODE_BIN) + "' " + args + " >'" + (dir / "out").string() +
                          "' 2>'" + (dir / "err").string() + "'";
  CliResult r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(dir / "out");
  r.err = ReadFile(dir / "err");
  return r;
}

}  // namespace vantrel::test
