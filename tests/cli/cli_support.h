#pragma once
// Runs vantrel-decode as a user would and captures what it prints.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace vantrel::test {

// The lines of JSON Lines output by their first key ("record", "wod", ...).
inline std::map<std::string, std::vector<std::string>> JsonLinesByKey(const std::string& out) {
  std::map<std::string, std::vector<std::string>> lines;
  for (std::string& line : SplitLines(out)) {
    std::string key = line.substr(2, line.find('"', 2) - 2);
    lines[key].push_back(std::move(line));
  }
  return lines;
}

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> OutLines() const { return SplitLines(out); }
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
