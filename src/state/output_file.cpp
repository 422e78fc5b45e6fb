/*
 * Writes a file through a hidden temporary file in the target's folder, which Commit flushes,
 * closes and renames over the target. The first failure is kept in error_, and every later Write
 * refuses. An OutputFile that is destroyed without a successful Commit closes and removes its
 * temporary file. Calls go in this order: construct, Write any number of times, then Commit.
 */
#include "state/output_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace vantrel {
namespace {

// Shared by all OutputFiles in the process and atomic, so writers on different threads get
// different names.
std::atomic<unsigned> tempCounter{0};

// A hidden name beside the target that no other writer uses.
std::filesystem::path TempNameFor(const std::filesystem::path& target) {
  std::string name = ".";
  name += target.filename().string();
  name += ".tmp-";
  name += std::to_string(::getpid());
  name += '-';
  // For the target "out.csv", process 4242 and counter 7, this gives ".out.csv.tmp-4242-7".
  name += std::to_string(tempCounter.fetch_add(1));
  return target.parent_path() / name;
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path target) : target_(std::move(target)) {
  if (target_.filename().empty()) {
    Fail("no file name", 0);
    return;
  }
  // "x": never open a file that is already there (a leftover or another writer's).
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    temp_ = TempNameFor(target_);
    file_ = std::fopen(temp_.c_str(), "wbx");
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) {
    // errno is saved before temp_.clear() can change it.
    const int e = errno;
    temp_.clear();
    Fail("", e);
  }
}

OutputFile::~OutputFile() {
  if (!committed_) Discard();
}

void OutputFile::Fail(const std::string& what, int errorNumber) {
  if (!error_.empty()) return;
  error_ = !what.empty() ? what : errorNumber != 0 ? std::strerror(errorNumber) : "write failed";
}

void OutputFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
  }
}

bool OutputFile::Write(std::string_view bytes) {
  if (!ok()) return false;
  if (!file_) {  // committed (or discarded): the file is closed
    Fail("written after it was closed", 0);
    return false;
  }
  if (bytes.empty()) return true;
  // errno is cleared so that a short write which sets no errno falls back to "write failed" in
  // Fail.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail("", errno);
    return false;
  }
  return true;
}

bool OutputFile::Commit() {
  if (committed_) return true;
  if (!ok()) {
    Discard();
    return false;
  }
  errno = 0;
  const bool flushed = std::fflush(file_) == 0;
  const int flushError = errno;
  // fclose runs even after a failed flush so that the FILE is always released; the error of each
  // call is captured right after it.
  const bool closed = std::fclose(file_) == 0;
  const int closeError = errno;
  file_ = nullptr;
  if (!flushed || !closed) {
    // A flush error is reported before a close error.
    Fail("", flushed ? closeError : flushError);
    Discard();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    Fail(ec.message(), 0);
    Discard();
    return false;
  }
  temp_.clear();
  committed_ = true;
  return true;
}

void ShowWriteError(Host& host, const std::filesystem::path& target, const std::string& error) {
  host.ShowMessage(target.string() + " could not be written: " + error, "Write Error", MessageIcon::Critical);
}

}  // namespace vantrel
