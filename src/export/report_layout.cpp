/*
 * Builds the fixed-width channel lines of the telemetry report from the labels and value texts the
 * frame view holds.
 */
#include "export/report_layout.h"

namespace vantrel {

std::string PadRight(std::string_view text, int width) {
  std::string out(text);
  // Text already as long as width or longer comes back whole, not cut.
  if (width > 0 && out.size() < static_cast<std::size_t>(width)) out.append(width - out.size(), ' ');
  return out;
}

std::string ReportChannelLine(const ViewState& view, int slot) {
  std::string line;
  // Two digits of the slot with a leading zero: slot 7 gives "07", slot 23 gives "23", and slot
  // 123 gives "23".
  line += static_cast<char>('0' + slot / 10 % 10);
  line += static_cast<char>('0' + slot % 10);
  line += " | ";
  line += PadRight(view.channelLabel.at(slot).get(), 32);
  line += PadRight(view.valueBox.at(slot).get(), 10);
  line += PadRight(HasUnitLabel(slot) ? std::string_view(view.unitLabel[slot].get()) : std::string_view(), 10);
  return line;
}

}  // namespace vantrel
