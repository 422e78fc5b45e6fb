#pragma once
// The chart of the chosen channel.
#include "state/session.h"

namespace vantrel {

// Draws the chart of a channel slot into the chart state.
void DrawChannelChart(Session& session, int slot);

}  // namespace vantrel
