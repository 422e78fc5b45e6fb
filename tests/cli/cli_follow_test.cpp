// vantrel-decode --follow against a decoder log that the test writes while
// the program follows it: its JSON Lines are those of --json of the final
// file, kind by kind in the same order.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <fstream>
#include <random>
#include <thread>

#include "cli/cli_support.h"
#include "pass_simulator.h"
#include "recording_writers.h"

extern char** environ;

namespace vantrel {
namespace {

// Starts vantrel-decode with args, its standard output and error into files.
pid_t StartCli(const std::vector<std::string>& args, const std::filesystem::path& out,
               const std::filesystem::path& err) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> words = {VANTREL_DECODE_BIN};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, VANTREL_DECODE_BIN, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return failed ? -1 : pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliFollow, JsonLinesOfAGrowingLogAreThoseOfTheFinalFile) {
  const auto dir = test::FreshDir("cli-follow");
  gen::SimConfig config;
  config.frames = 60;
  const std::filesystem::path whole = dir / "whole.log";
  gen::WriteDecoderLog(whole, gen::SimulatePass(config));
  const std::string bytes = test::ReadFile(whole);
  const std::filesystem::path path = dir / "pass.log";
  test::WriteText(path, bytes.substr(0, 1000));  // the header and a piece of the first line

  // The test's writing is done long before the program's idle time is up.
  const pid_t pid = StartCli({"--follow", "--json", "--follow-idle", "2", path.string()}, dir / "out", dir / "err");
  ASSERT_GT(pid, 0);
  std::mt19937 random(3);
  for (std::size_t at = 1000; at < bytes.size();) {
    const std::size_t end = std::min(bytes.size(), at + 1 + random() % 5000);
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes.substr(at, end - at);
    at = end;
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 20));
  }
  EXPECT_EQ(ExitStatus(pid), 0);
  EXPECT_EQ(test::ReadFile(dir / "err"), "vantrel-decode: stopped following pass.log: 60 frames\n");

  const test::CliResult full = test::RunCli("--json '" + path.string() + "'");
  ASSERT_EQ(full.status, 0);
  const auto want = test::JsonLinesByKey(full.out);
  EXPECT_EQ(test::JsonLinesByKey(test::ReadFile(dir / "out")), want);
  EXPECT_EQ(want.at("record").size(), 60u);
  EXPECT_EQ(want.at("messages").size(), 1u);
  EXPECT_FALSE(want.at("wod").empty());
}

}  // namespace
}  // namespace vantrel
