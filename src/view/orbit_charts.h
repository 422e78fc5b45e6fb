#pragma once
// The orbit-data charts: one group of channels of the shown WOD set on
// wodChart (captioned by wodChartCaption), of the shown HRD set on hrdChart (hrdChartCaption).
#include "state/session.h"

namespace vantrel {

void DrawWodMseTemps(Session& session);       // WOD channels 0..3
void DrawWodPanelTemps(Session& session);     // WOD channels 4..7
void DrawWodSolarVoltages(Session& session);  // WOD channels 8..10
void DrawHrdSunSensors(Session& session);     // HRD channels 0..4

}  // namespace vantrel
