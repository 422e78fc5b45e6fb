#include "cli/follow_loop.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "cli/json_writer.h"
#include "commands/commands.h"
#include "state/orbit_sets.h"
#include "view/frame_view.h"
#include "view/load_summary.h"

namespace vantrel::cli {
namespace {

using Clock = std::chrono::steady_clock;

// The poll interval: a change inotify misses is seen this late at most.
constexpr std::chrono::milliseconds kPollInterval{250};

volatile sig_atomic_t stopSignal = 0;
void OnStopSignal(int) { stopSignal = 1; }

// SIGINT and SIGTERM are blocked but while the loop waits, so that a signal
// ends the wait and is never lost between a check and the wait.
class StopSignals {
 public:
  StopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &waiting_);
  }
  ~StopSignals() { sigprocmask(SIG_SETMASK, &waiting_, nullptr); }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  // The signal mask while waiting.
  const sigset_t* waiting() const { return &waiting_; }

 private:
  sigset_t waiting_;
};

// Changes of the file and of its folder (a file moved or created under its
// name, or the file deleted). Without inotify, the poll alone sees them.
class FileWatch {
 public:
  explicit FileWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) return;
    inotify_add_watch(fd_, path.c_str(), IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_DELETE);
  }
  ~FileWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Waits for a change, a signal or the timeout.
  void Wait(std::chrono::milliseconds timeout, const sigset_t* signalMask) {
    const timespec wait{static_cast<time_t>(timeout.count() / 1000),
                        static_cast<long>(timeout.count() % 1000) * 1000000};
    pollfd watched{fd_, POLLIN, 0};
    ::ppoll(&watched, fd_ >= 0 ? 1 : 0, &wait, signalMask);
    // What changed does not matter: the step looks at the file itself.
    char events[4096];
    while (fd_ >= 0 && ::read(fd_, events, sizeof events) > 0) {
    }
  }

 private:
  int fd_;
};

// Prints what the store gained since the last call.
class Printer {
 public:
  Printer(const Session& session, bool json) : session_(session), json_(json), lines_(stdout) {}

  void PrintNew() {
    const TelemetryStore& store = session_.store;
    for (int n = records_ + 1; n <= store.frameCount(); ++n) PrintRecord(n);
    records_ = store.frameCount();
    for (const OrbitSetKind* kind : kOrbitSetKinds) {
      int& printed = sets_[KindIndex(*kind)];
      for (int n = printed + 1; n <= SetCount(store, *kind); ++n) PrintSet(*kind, n);
      printed = SetCount(store, *kind);
    }
    Flush();
  }

  // The end: the fitter messages as JSON, else the summary of a load.
  void Finish() {
    if (json_)
      lines_.Messages(session_.view.fitterMessages.text());
    else
      std::printf("%s\n", LoadSummaryText(session_.store).c_str());
    Flush();
  }

 private:
  void Flush() {
    lines_.Flush();
    std::fflush(stdout);
  }
  // "record N  TIME  telemetry valid": the record's time, or for records
  // without one (binary recordings) the clock time they arrived at.
  void PrintRecord(int n) {
    if (json_) return lines_.Record(n, session_.store.Record(n));
    const RealtimeRecord& record = session_.store.Record(n);
    std::string time = record.time;
    if (time.empty()) {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      char text[16];
      std::strftime(text, sizeof text, "%H:%M:%S", &local);
      time = text;
    }
    std::printf("record %d  %s  %s\n", n, time.c_str(),
                IsValidRecord(record) ? "telemetry valid" : "telemetry invalid");
  }
  void PrintSet(const OrbitSetKind& kind, int n) {
    if (json_) return lines_.Set(kind, n, SetOf(session_.store, kind, n));
    const std::string& time = *SetOf(session_.store, kind, n).time;
    std::printf("%s set %d%s%s\n", std::string(kind.key).c_str(), n, time.empty() ? "" : "  ", time.c_str());
  }

  const Session& session_;
  bool json_;
  JsonLinesWriter lines_;
  int records_ = 0;
  std::array<int, kOrbitSetKinds.size()> sets_{};
};

}  // namespace

int RunFollow(const Options& options, Session& session) {
  const std::string& path = options.files.front();
  const StopSignals signals;
  std::unique_ptr<FollowReader> reader = cmd::FollowFile(session, path, *options.format);
  if (!reader) return 1;
  Printer printer(session, options.json);
  printer.PrintNew();
  FileWatch watch(path);
  const std::optional<Clock::duration> idle =
      options.followIdle ? std::optional<Clock::duration>(std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(*options.followIdle)))
                         : std::nullopt;
  Clock::time_point lastData = Clock::now();
  bool goOn = reader->end() == FollowEnd::None;
  while (goOn && !stopSignal) {
    auto timeout = kPollInterval;
    if (idle) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastData + *idle - Clock::now());
      if (left <= std::chrono::milliseconds::zero()) break;
      timeout = std::min(timeout, left);
    }
    watch.Wait(timeout, signals.waiting());
    if (stopSignal) break;
    const std::uint64_t before = reader->bytesRead();
    goOn = cmd::FollowStep(session, *reader);
    if (reader->bytesRead() != before) lastData = Clock::now();
    printer.PrintNew();
  }
  if (reader->end() == FollowEnd::None) cmd::StopFollowing(session, *reader);
  printer.Finish();
  switch (reader->end()) {
    case FollowEnd::Truncated:
    case FollowEnd::Rewritten:
    case FollowEnd::Replaced:
    case FollowEnd::Removed:
    case FollowEnd::ReadFailed:
      return 1;  // the host printed the message
    default:
      std::fprintf(stderr, "vantrel-decode: %s\n", session.view.statusLine->c_str());
      return 0;
  }
}

}  // namespace vantrel::cli
