#include "decode/curves.h"

#include <array>
#include <cmath>

namespace vantrel {

double LuxFromRaw(double x) { return 1.94611792116 * std::pow(1.00025356647, x) * std::pow(x, 0.0885052335207); }

double AntennaTempFromRaw(double x) { return -0.0872178733524 * (x * 3300 / 255.75) + 183.899609267; }

double PaTempFromRaw(double x) {
  return 62.9764694373 + 0.380132039683 * x - 0.00959767044686 * x * x + 5.15917746352e-5 * x * x * x -
         9.77975220499e-8 * x * x * x * x;
}

double PowerFromRaw(double x) { return 0.005 * std::pow(x, 2.0629); }

}  // namespace vantrel

namespace vantrel::curves_detail {

const std::array<double, 1024> kLuxTable = [] {
  std::array<double, 1024> table{};
  for (std::size_t x = 0; x < table.size(); ++x) table[x] = LuxFromRaw(static_cast<double>(x));
  return table;
}();

}  // namespace vantrel::curves_detail
