#pragma once
// Calibration curves of the first satellite's sensors.
#include <cstdint>

namespace vantrel {

// Sun sensor illuminance in lux; 0 for raw 0.
double LuxFromRaw(double x);
// Antenna temperature in C.
double AntennaTempFromRaw(double x);
// PA board temperature in C.
double PaTempFromRaw(double x);
// Reverse and forward power in mW: 0.005 x^2.0629.
double PowerFromRaw(double x);

// LuxFromRaw of a 10-bit raw value (0..1023), looked up: the same double.
double LuxFromRaw10(std::uint32_t raw);

}  // namespace vantrel
