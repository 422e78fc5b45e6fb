#include "ui/file_follower.h"

#include <QFile>
#include <QFileInfo>

#include "commands/commands.h"

namespace vantrel::ui {

FileFollower::FileFollower(Session& session, std::function<void()> render, Wakes wakes)
    : session_(session), render_(std::move(render)), wakes_(wakes) {
  poll_.setInterval(kPollMilliseconds);
  connect(&poll_, &QTimer::timeout, this, &FileFollower::Wake);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileFollower::Wake);
  // A file moved or created under the path shows in its folder.
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileFollower::Wake);
}

FileFollower::~FileFollower() = default;

void FileFollower::SetWakes(Wakes wakes, std::chrono::milliseconds pollInterval) {
  wakes_ = wakes;
  poll_.setInterval(pollInterval);
}

void FileFollower::Follow(std::unique_ptr<FollowReader> reader) {
  Release();
  if (!reader || reader->end() != FollowEnd::None) return;
  reader_ = std::move(reader);
  if (wakes_ & kWatcher) {
    const QString path = QFile::decodeName(reader_->path().c_str());
    watcher_.addPath(path);
    watcher_.addPath(QFileInfo(path).absolutePath());
  }
  if (wakes_ & kPoll) poll_.start();
}

void FileFollower::Stop() {
  if (!reader_) return;
  cmd::StopFollowing(session_, *reader_);
  Release();
  render_();
}

void FileFollower::Release() {
  poll_.stop();
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
  // A wake in progress still reads through the reader: it goes when that ends.
  if (waking_)
    releaseAfterWake_ = true;
  else
    reader_.reset();
}

void FileFollower::Wake() {
  if (!reader_ || waking_) return;
  waking_ = true;
  const std::uint64_t before = reader_->bytesRead();
  const bool goOn = cmd::FollowStep(session_, *reader_);
  waking_ = false;
  render_();
  if (!goOn || releaseAfterWake_) {
    releaseAfterWake_ = false;
    Release();
    return;
  }
  if (reader_->bytesRead() != before && stepped) stepped();
  // A writer that replaces the file drops it from the watcher: while the file
  // is followed, it is watched again.
  if ((wakes_ & kWatcher) && watcher_.files().isEmpty()) watcher_.addPath(QFile::decodeName(reader_->path().c_str()));
}

}  // namespace vantrel::ui
