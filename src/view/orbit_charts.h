#pragma once
// The orbit-data charts: one group of channels of the shown WOD set on
// MSChart2 (captioned by Label5), of the shown HRD set on MSChart3 (Label6).
#include "state/session.h"

namespace vantrel {

void DrawWodMseTemps(Session& session);       // WOD channels 0..3
void DrawWodPanelTemps(Session& session);     // WOD channels 4..7
void DrawWodSolarVoltages(Session& session);  // WOD channels 8..10
void DrawHrdSunSensors(Session& session);     // HRD channels 0..4

}  // namespace vantrel
