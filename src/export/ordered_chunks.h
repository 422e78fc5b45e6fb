#pragma once
// Text made in numbered chunks (of about 250 KB each) and written in their
// order, on two threads.
// A helper thread formats the chunks that IsHelpers names, ahead of the
// writer, each into one of a few buffers used over and over; the calling
// thread formats the other chunks itself and writes every chunk in order.
// Writing costs about half as much as formatting, so the helper takes two
// chunks in three and both threads are busy about as long; no memory beyond
// the few buffers is filled (and zeroed by the system) for the text.
#include <array>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "export/line_buffer.h"

namespace vantrel {

class ChunkHelper {
 public:
  // Appends the lines of a chunk to the buffer; runs on the helper thread.
  using Format = std::function<void(int chunk, LineBuffer& buffer)>;

  static bool IsHelpers(int chunk) { return chunk % 3 != 0; }

  // For chunks 0 .. chunks - 1; nothing runs before Start.
  ChunkHelper(int chunks, Format format);
  ~ChunkHelper();  // stops the helper
  ChunkHelper(const ChunkHelper&) = delete;
  ChunkHelper& operator=(const ChunkHelper&) = delete;

  // Starts the helper thread; false when no thread is to be had.
  bool Start();
  // The lines of the helper's next chunk, in chunk order, once formatted;
  // raises what formatting raised. Valid until Release.
  std::string_view TakeNext();
  // The chunk last taken is written: its buffer may take a later one.
  void Release();

 private:
  static constexpr int kSlots = 3;
  static std::size_t Slot(int k) { return static_cast<std::size_t>(k % kSlots); }
  void Run();

  Format format_;
  std::vector<int> chunks_;  // the chunks the helper formats, in order
  std::array<std::unique_ptr<LineBuffer>, kSlots> slots_;
  int taken_ = 0;  // helper chunks taken by the writer
  std::mutex mutex_;
  std::condition_variable changed_;
  int formatted_ = 0;  // helper chunks formatted
  int released_ = 0;   // helper chunks written
  bool stopped_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace vantrel
