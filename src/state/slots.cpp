/*
 * Parses a comma-separated list of slot numbers, keeping their order and any repeats, and rejects
 * the whole list when any entry is bad.
 */
#include "state/slots.h"

#include <algorithm>
#include <charconv>

namespace vantrel {

std::optional<std::vector<int>> ParseSlotList(std::string_view text) {
  std::vector<int> slots;
  // The bound is <= so that the entry after the last comma is read. For "5,7" the loop reads "5"
  // (comma 1), then "7" (comma clamped to 3), and stops when start becomes 4.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view number = text.substr(start, comma - start);
    int slot = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), slot);
    // An empty entry, as in "" or "5,", makes from_chars fail, so an empty text or a trailing
    // comma yields nullopt. So do "+5" and "5x".
    if (error != std::errc() || end != number.data() + number.size() || slot < 0 || slot >= kChannelSlots)
      return std::nullopt;
    slots.push_back(slot);
    start = comma + 1;
  }
  return slots;
}

}  // namespace vantrel
