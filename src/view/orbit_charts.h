#pragma once
// The orbit-data charts: one group of channels of the kind's shown set on the
// kind's group chart (wodChart or hrdChart), captioned by the group.
#include "state/orbit_set_kind.h"
#include "state/session.h"

namespace vantrel {

// Draws group of kind (one of kind.groups) from the set chosen by the kind's
// selector, and writes its caption.
void DrawGroupChart(Session& session, const OrbitSetKind& kind, const OrbitChartGroup& group);

}  // namespace vantrel
