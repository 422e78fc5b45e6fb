#pragma once
// Fixed-width layout of the telemetry report's channel lines.
#include <string>
#include <string_view>

#include "state/view_state.h"

namespace vantrel {

// text followed by (width - length) spaces when that is positive.
std::string PadRight(std::string_view text, int width);
// "kk | " + name (32) + value text (10) + unit (10), from the frame view.
std::string ReportChannelLine(const ViewState& view, int slot);

}  // namespace vantrel
