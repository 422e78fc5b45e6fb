#pragma once
// Calibration curves of the first satellite's sensors (the lux curve, which
// the stored HRD sets read too, lives in state/lux_curve.h).
#include "state/lux_curve.h"

namespace vantrel {

// Antenna temperature in C.
double AntennaTempFromRaw(double x);
// PA board temperature in C.
double PaTempFromRaw(double x);
// Reverse and forward power in mW: 0.005 x^2.0629.
double PowerFromRaw(double x);

}  // namespace vantrel
