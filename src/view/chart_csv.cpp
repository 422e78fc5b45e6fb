#include "view/chart_csv.h"

#include <cmath>

#include "view/chart_time.h"

namespace vantrel {

double SeriesValue(const Chart& chart, int series, int row) {
  const ChartSeries& s = chart.series[static_cast<std::size_t>(series)];
  const auto i = static_cast<std::size_t>(row);
  const double drawn = i < s.values.size() ? s.values[i] : std::nan("");
  return s.scaled ? s.scaleMin + drawn * s.scaleSpan : drawn;
}

std::string ChartCsvText(const Chart& chart, const std::vector<std::string>& names, double from, double to,
                         const std::function<std::string(int series, double value)>& valueText) {
  const bool time = !chart.x.empty();
  std::string text = time ? "Time" : "Record";
  for (const std::string& name : names) text.append(";").append(name);
  text += "\r\n";
  const int series = static_cast<int>(chart.series.size());
  for (int row = 0; row < chart.rowCount; ++row) {
    const double key = RowKey(chart, row);
    if (key < from || key > to || RowRecord(chart, row) == 0) continue;
    text += time ? MomentLabel(static_cast<std::int64_t>(key), true) : std::to_string(RowRecord(chart, row));
    for (int s = 0; s < series; ++s) {
      text += ';';
      const double v = SeriesValue(chart, s, row);
      if (!std::isnan(v)) text += valueText(s, v);
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace vantrel
