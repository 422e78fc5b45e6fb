// pair_timed N COMMAND [ARGS...] -- BASELINE [ARGS...]
//
// Runs N pairs: the command and the baseline back to back (which one goes
// first alternates), each with its output sent to /dev/null, and prints one
// line:
//   ratio=<median of command/baseline over the pairs> command_s=<median>
//   baseline_s=<median> maxrss_kib=<the command's peak> exit=<a failing run's status, or 0>
// Pairing makes the ratio robust against other work on the machine: both
// runs of a pair see the same load.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
  double seconds = 0;
  long maxrssKib = 0;
  int exitStatus = 0;  // exit code, or 128 + signal
};

bool RunOnce(char** argv, Run& run) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::fprintf(stderr, "pair_timed: fork failed: %s\n", std::strerror(errno));
    return false;
  }
  if (pid == 0) {
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::fprintf(stderr, "pair_timed: wait4 failed: %s\n", std::strerror(errno));
      return false;
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxrssKib = usage.ru_maxrss;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (run.exitStatus == 127) {
    std::fprintf(stderr, "pair_timed: cannot run %s\n", argv[0]);
    return false;
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc >= 5 ? std::atoi(argv[1]) : 0;
  std::vector<char*> command, baseline;
  bool second = false;
  for (int i = 2; i < argc; ++i) {
    if (!second && std::strcmp(argv[i], "--") == 0) {
      second = true;
      continue;
    }
    (second ? baseline : command).push_back(argv[i]);
  }
  if (pairs < 1 || command.empty() || baseline.empty()) {
    std::fprintf(stderr, "usage: pair_timed N COMMAND [ARGS...] -- BASELINE [ARGS...]\n");
    return 2;
  }
  command.push_back(nullptr);
  baseline.push_back(nullptr);

  std::vector<double> ratios, commandTimes, baselineTimes;
  long maxrss = 0;
  int exitStatus = 0;
  for (int i = 0; i < pairs; ++i) {
    Run a, b;
    const bool commandFirst = i % 2 == 0;
    if (commandFirst && !RunOnce(command.data(), a)) return 1;
    if (!RunOnce(baseline.data(), b)) return 1;
    if (!commandFirst && !RunOnce(command.data(), a)) return 1;
    ratios.push_back(a.seconds / b.seconds);
    commandTimes.push_back(a.seconds);
    baselineTimes.push_back(b.seconds);
    maxrss = std::max(maxrss, a.maxrssKib);
    if (a.exitStatus != 0) exitStatus = a.exitStatus;
  }
  std::printf("ratio=%.3f command_s=%.6f baseline_s=%.6f maxrss_kib=%ld exit=%d\n", Median(ratios),
              Median(commandTimes), Median(baselineTimes), maxrss, exitStatus);
  return 0;
}
