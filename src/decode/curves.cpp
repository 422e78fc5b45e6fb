/*
 * Evaluates the first satellite's sensor calibration curves on a raw value.
 */
#include "decode/curves.h"

#include <cmath>

namespace vantrel {

// The raw value is scaled by 3300 / 255.75 before the linear fit.
double AntennaTempFromRaw(double x) { return -0.0872178733524 * (x * 3300 / 255.75) + 183.899609267; }

double PaTempFromRaw(double x) {
  return 62.9764694373 + 0.380132039683 * x - 0.00959767044686 * x * x + 5.15917746352e-5 * x * x * x -
         9.77975220499e-8 * x * x * x * x;
}

double PowerFromRaw(double x) { return 0.005 * std::pow(x, 2.0629); }

}  // namespace vantrel
