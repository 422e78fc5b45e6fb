/*
 * Evaluates the sun sensors' lux curve and precomputes it once, at static initialization, for
 * every raw value 0..1023 so LuxFromRaw10 can look values up.
 */
#include "state/lux_curve.h"

#include <cmath>

namespace vantrel {

double LuxFromRaw(double x) { return 1.94611792116 * std::pow(1.00025356647, x) * std::pow(x, 0.0885052335207); }

namespace lux_detail {

const std::array<double, 1024> kLuxTable = [] {
  std::array<double, 1024> table{};
  for (std::size_t x = 0; x < table.size(); ++x) table[x] = LuxFromRaw(static_cast<double>(x));
  return table;
}();

}  // namespace lux_detail
}  // namespace vantrel
