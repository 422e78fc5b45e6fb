// run_timed N COMMAND [ARGS...]: runs a command N times with its output sent
// to /dev/null and prints one line:
//   min_s=<seconds> median_s=<seconds> maxrss_kib=<KiB> exit=<status of the last failing run, or 0>
// Wall time per run is measured around fork/exec/wait; the peak memory is
// the largest ru_maxrss that wait4 reports for the runs.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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
    std::fprintf(stderr, "run_timed: fork failed: %s\n", std::strerror(errno));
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
      std::fprintf(stderr, "run_timed: wait4 failed: %s\n", std::strerror(errno));
      return false;
    }
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxrssKib = usage.ru_maxrss;
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc >= 3 ? std::atoi(argv[1]) : 0;
  if (reps < 1) {
    std::fprintf(stderr, "usage: run_timed N COMMAND [ARGS...]\n");
    return 2;
  }
  std::vector<double> times;
  long maxrss = 0;
  int exitStatus = 0;
  for (int i = 0; i < reps; ++i) {
    Run run;
    if (!RunOnce(argv + 2, run)) return 1;
    if (run.exitStatus == 127) {
      std::fprintf(stderr, "run_timed: cannot run %s\n", argv[2]);
      return 1;
    }
    times.push_back(run.seconds);
    maxrss = std::max(maxrss, run.maxrssKib);
    if (run.exitStatus != 0) exitStatus = run.exitStatus;
  }
  std::sort(times.begin(), times.end());
  const std::size_t n = times.size();
  const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
  std::printf("min_s=%.6f median_s=%.6f maxrss_kib=%ld exit=%d\n", times.front(), median, maxrss, exitStatus);
  return 0;
}
