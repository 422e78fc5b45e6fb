#pragma once
// Follows a recording for the window while the receiving software writes it:
// a QFileSystemWatcher on the file and its folder wakes it at once, and a
// 250 ms poll wakes it where the watcher misses writes (some file systems, a
// file written over the network); each wake decodes what was appended
// (cmd::FollowStep) and renders. The file is only ever read.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

#include "sources/follow_reader.h"
#include "state/session.h"

namespace vantrel::ui {

class FileFollower : public QObject {
 public:
  // What wakes the follower: the watcher, the poll, or both (the window; the
  // benchmark times each alone).
  enum Wakes { kWatcher = 1, kPoll = 2, kWatcherAndPoll = 3 };
  static constexpr int kPollMilliseconds = 250;

  // render shows what a wake changed.
  FileFollower(Session& session, std::function<void()> render, Wakes wakes = kWatcherAndPoll);
  ~FileFollower() override;

  // What wakes the files followed from the next Follow on, and how often the
  // poll does (the window's tests: the poll alone, or the watcher with a poll
  // too slow to be the one that wakes).
  void SetWakes(Wakes wakes, std::chrono::milliseconds pollInterval = std::chrono::milliseconds(kPollMilliseconds));

  // Follows the file of reader (cmd::FollowRecording); nothing when empty.
  // One that was followed before is let go.
  void Follow(std::unique_ptr<FollowReader> reader);
  // "Stop following".
  void Stop();
  bool active() const { return reader_ != nullptr; }
  // Reads what was appended and shows it: what the watcher and the poll run.
  void Wake();
  // Runs after every wake that read something (the benchmark).
  std::function<void()> stepped;

 private:
  // Lets the file go: no more wakes.
  void Release();

  Session& session_;
  std::function<void()> render_;
  Wakes wakes_;
  std::unique_ptr<FollowReader> reader_;
  QFileSystemWatcher watcher_;
  QTimer poll_;
  bool waking_ = false;  // a wake runs; one from its pumps or its message box waits for the next
  bool releaseAfterWake_ = false;
};

}  // namespace vantrel::ui
