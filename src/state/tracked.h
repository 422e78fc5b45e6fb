#pragma once
// A control's value with a change counter. The window compares the counter
// with the one it last rendered and touches only the widgets that changed.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "state/large_block_allocator.h"

namespace vantrel {

template <class T>
class Tracked {
 public:
  Tracked() = default;
  Tracked(T value) : value_(std::move(value)) {}  // NOLINT: reads like the control it stands for

  // Counts a change only when the value differs, so a control rewritten with
  // its own value is not rendered again.
  Tracked& operator=(T value) {
    if (!(value == value_)) {
      value_ = std::move(value);
      ++revision_;
    }
    return *this;
  }

  // Taking another control's value is a change of this one like any other.
  Tracked& operator=(const Tracked& other) { return *this = other.value_; }
  Tracked(const Tracked&) = default;

  const T& get() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT
  const T* operator->() const { return &value_; }
  std::uint64_t revision() const { return revision_; }
  // Controls are equal when they show the same; their histories may differ.
  bool operator==(const Tracked& other) const { return value_ == other.value_; }

 private:
  T value_{};
  std::uint64_t revision_ = 0;
};

template <class T, class U>
  requires requires(const T& t, const U& u) { t == u; }
bool operator==(const Tracked<T>& a, const U& b) { return a.get() == b; }

template <class T>
  requires requires(std::ostream& out, const T& t) { out << t; }
std::ostream& operator<<(std::ostream& out, const Tracked<T>& value) { return out << value.get(); }

// A text that only grows, or is cleared as a whole: the fitter messages. A
// window keeps the generation and the size it has shown and appends the rest,
// instead of setting a text of megabytes again for every message.
class AppendOnlyText {
 public:
  void Append(std::string_view more) {
    text_.append(more);
    if (!more.empty()) ++revision_;
    if (text_.size() >= mappedEnd_ || text_.data() != mappedText_) MapAhead();
  }
  void Clear() {
    if (text_.empty()) return;
    text_.clear();
    ++generation_;
    ++revision_;
  }
  // Room for n characters in all; changes nothing that is shown.
  void Reserve(std::size_t n) { text_.reserve(n); }
  const std::string& text() const { return text_; }
  std::uint64_t generation() const { return generation_; }
  std::uint64_t revision() const { return revision_; }

 private:
  // Maps the room ahead of the text's end 256 KiB at a time (MapPages): the
  // messages of a long recording run to megabytes, a page fault every 4 KiB.
  void MapAhead() {
    if (text_.data() != mappedText_) {  // new memory: mapped as far as the text was copied
      mappedText_ = text_.data();
      mappedEnd_ = text_.size();
    }
    if (text_.size() < mappedEnd_) return;
    const std::size_t end = std::min(text_.capacity(), text_.size() + (std::size_t{256} << 10));
    MapPages(text_.data() + text_.size(), end - text_.size());
    mappedEnd_ = end;
  }

  std::string text_;
  const char* mappedText_ = nullptr;  // the memory mapped ahead up to mappedEnd_
  std::size_t mappedEnd_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace vantrel
