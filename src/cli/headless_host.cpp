/*
 * Records every message and can echo it to standard error, and formats times of day.
 */
#include "cli/headless_host.h"

#include <cstdio>

namespace vantrel {

void HeadlessHost::ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) {
  messages.push_back({text, title, icon});
  if (print_) std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

std::string HeadlessHost::FormatTimeOfDay(int hours, int minutes, int seconds) const {
  char buf[16];
  // Each field is zero-padded to two digits: 7, 5, 3 gives 07:05:03.
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
  return buf;
}

}  // namespace vantrel
