#pragma once
// Calibration curves of the first satellite's sensors.
#include <array>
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

namespace curves_detail {
extern const std::array<double, 1024> kLuxTable;  // LuxFromRaw of 0..1023
}

// LuxFromRaw of a 10-bit raw value (0..1023), looked up: the same double.
// Inline: the HRD sets look up five of their seven channels.
inline double LuxFromRaw10(std::uint32_t raw) { return curves_detail::kLuxTable[raw & 1023u]; }

}  // namespace vantrel
