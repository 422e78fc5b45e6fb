#include "export/ordered_chunks.h"

#include <system_error>

namespace vantrel {
namespace {

// Room for a chunk's lines, mostly, in small pages: only what the lines fill
// is mapped and zeroed.
constexpr std::size_t kSlotBytes = std::size_t{384} << 10;

}  // namespace

ChunkHelper::ChunkHelper(int chunks, Format format) : format_(std::move(format)) {
  for (int chunk = 0; chunk < chunks; ++chunk)
    if (IsHelpers(chunk)) chunks_.push_back(chunk);
  for (auto& slot : slots_) slot = std::make_unique<LineBuffer>(nullptr, kSlotBytes, LineBuffer::Pages::Small);
}

ChunkHelper::~ChunkHelper() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool ChunkHelper::Start() {
  try {
    thread_ = std::thread([this] { Run(); });
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

std::string_view ChunkHelper::TakeNext() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return formatted_ > taken_ || error_; });
  // The chunks formatted before an error are still written, in order.
  if (formatted_ <= taken_) std::rethrow_exception(error_);
  return slots_[Slot(taken_++)]->contents();
}

void ChunkHelper::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = taken_;
  }
  changed_.notify_all();
}

void ChunkHelper::Run() {
  try {
    for (int k = 0; k < static_cast<int>(chunks_.size()); ++k) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || k - released_ < kSlots; });
        if (stopped_) return;
      }
      // The writer reads this buffer only after formatted_ passes k, and
      // this thread fills it again only after the writer released it.
      LineBuffer& buffer = *slots_[Slot(k)];
      buffer.Clear();
      format_(chunks_[static_cast<std::size_t>(k)], buffer);
      {
        std::lock_guard lock(mutex_);
        formatted_ = k + 1;
      }
      changed_.notify_all();
    }
  } catch (...) {
    {
      std::lock_guard lock(mutex_);
      error_ = std::current_exception();
    }
    changed_.notify_all();
  }
}

}  // namespace vantrel
