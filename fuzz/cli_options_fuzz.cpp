// The command line of vantrel-decode: the input cut at NUL bytes into arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"
#include "commands/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"vantrel-decode"};
  std::string arg;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(arg);
      arg.clear();
    } else {
      arg.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0) args.push_back(arg);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto result = vantrel::cli::ParseOptions(static_cast<int>(args.size()), argv.data());
  if (result.options) {
    // A run needs files; a batch of mixed kinds has no one format.
    if (result.options->files.empty()) __builtin_trap();
    if (!result.options->format && vantrel::cmd::FormatFromExtensions(result.options->files)) __builtin_trap();
    // Frame and set numbers against a store without frames and one with a
    // frame and a set of each kind, both made once.
    static vantrel::TelemetryStore stores[2];
    [[maybe_unused]] static const bool filled = [] {
      stores[1].AppendRecord();
      stores[1].AppendWodSet();
      stores[1].AppendHrdSet();
      return true;
    }();
    for (const vantrel::TelemetryStore& store : stores) vantrel::cli::CheckNumbers(*result.options, store);
  }
  return 0;
}
