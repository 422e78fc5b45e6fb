#include "export/report_layout.h"

#include <cstdio>

namespace vantrel {

std::string PadRight(std::string_view text, int width) {
  std::string out(text);
  if (width > 0 && out.size() < static_cast<std::size_t>(width)) out.append(width - out.size(), ' ');
  return out;
}

std::string ReportChannelLine(const ViewState& view, int k) {
  char index[8];
  std::snprintf(index, sizeof index, "%02d", k);
  const std::string unit = HasLabel2(k) ? view.Label2[k] : std::string();
  return std::string(index) + " | " + PadRight(view.Label1[k], 32) + PadRight(view.Text1[k], 10) + PadRight(unit, 10);
}

}  // namespace vantrel
