#include "view/channel_chart.h"

namespace vantrel {

void DrawChannelChart(Session& session, int slot) {
  // The chart drawing follows with the window; until then the chart state
  // only records which slot was asked for.
  (void)session;
  (void)slot;
}

}  // namespace vantrel
