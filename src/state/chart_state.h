#pragma once
// The three charts of the main window as data; the Qt window draws them.
#include <cstdint>
#include <string>
#include <vector>

#include "state/view_state.h"

namespace vantrel {

struct ChartSeries {
  std::string legend;
  Rgb colour;
  std::vector<double> values;  // one per row
};

struct Chart {
  enum class Type { Bar, Line };
  Type type = Type::Bar;
  int lineWidth = 1;
  bool autoSpacing = true;
  int labelSpacing = 1;  // a label every N rows when autoSpacing is off
  int tickSpacing = 1;
  int rowCount = 0;
  std::vector<std::string> rowLabels;  // one per row
  std::vector<ChartSeries> series;
  std::uint64_t revision = 0;  // moves with every draw of this chart
};

struct ChartState {
  Chart MSChart1;  // channel history / shown set of the selected channel
  Chart MSChart2;  // WOD group chart
  Chart MSChart3;  // HRD group chart
};

}  // namespace vantrel
