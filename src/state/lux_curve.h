#pragma once
// The sun sensors' lux curve: the real-time decode applies it to its sun
// sensors, and a calibrated HRD set to its sun sensors as they are read.
#include <array>
#include <cstdint>

namespace vantrel {

// Sun sensor illuminance in lux; 0 for raw 0.
double LuxFromRaw(double x);

namespace lux_detail {
extern const std::array<double, 1024> kLuxTable;  // LuxFromRaw of 0..1023
}

// LuxFromRaw of a 10-bit raw value (0..1023), looked up: the same double.
// Inline: the real-time block and every HRD sample read look it up.
inline double LuxFromRaw10(std::uint32_t raw) { return lux_detail::kLuxTable[raw & 1023u]; }

}  // namespace vantrel
