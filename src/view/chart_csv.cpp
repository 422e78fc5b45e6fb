/*
 * Turns a chart's rows into semicolon-separated text. ChartCsvText walks the rows and keeps those
 * whose RowKey lies in [from, to] and whose RowRecord is not 0. For each kept row it writes the
 * record number on the record axis, then the moment from RowMoment through MomentLabel, then each
 * series' value from SeriesValue through the caller's valueText. SeriesValue undoes a series'
 * scaling, so the exported numbers are the channel's own values rather than drawn positions.
 */
#include "view/chart_csv.h"

#include <algorithm>
#include <cmath>

#include "state/channel_catalogue.h"
#include "view/chart_time.h"

namespace vantrel {

double RowMoment(const Chart& chart, int row) {
  const auto i = static_cast<std::size_t>(row);
  // On the time axis a row with record 0 only breaks the line, so it gets no moment even though x
  // holds an entry for it.
  if (!chart.x.empty()) return RowRecord(chart, row) == 0 ? kNoValue : chart.x[i];
  return i < chart.rowMoments.size() ? chart.rowMoments[i] : kNoValue;
}

double SeriesValue(const Chart& chart, int series, int row) {
  const ChartSeries& s = chart.series[static_cast<std::size_t>(series)];
  const auto i = static_cast<std::size_t>(row);
  const double drawn = i < s.values.size() ? s.values[i] : kNoValue;
  // A scaled series holds drawn positions, and scaleMin + drawn * scaleSpan maps them back: min
  // 7900, span 200 and drawn 0.5 give 8000. A NaN drawn value stays NaN through the arithmetic.
  return s.scaled ? s.scaleMin + drawn * s.scaleSpan : drawn;
}

std::string ChannelColumn(int slot) {
  std::string column(ChannelName(slot));
  const std::string_view unit = ChannelUnit(slot);
  if (!unit.empty()) column.append(" (").append(unit).append(")");
  return column;
}

std::string ChartCsvText(const Chart& chart, double from, double to,
                         const std::function<std::string(int series, double value)>& valueText) {
  const bool timeAxis = !chart.x.empty();
  // On the record axis a Time column is added only when at least one row has a moment. On the time
  // axis the first column is already the moment.
  const bool moments = timeAxis || std::ranges::any_of(chart.rowMoments, [](double t) { return !IsNoValue(t); });
  std::string text = timeAxis ? "Time" : chart.sampleRows ? "Sample" : "Record";
  if (!timeAxis && moments) text += ";Time";
  for (const ChartSeries& s : chart.series) text.append(";").append(s.column.empty() ? "Value" : s.column);
  text += "\r\n";
  const int series = static_cast<int>(chart.series.size());
  for (int row = 0; row < chart.rowCount; ++row) {
    const double key = RowKey(chart, row);
    if (key < from || key > to || RowRecord(chart, row) == 0) continue;
    if (!timeAxis) text += std::to_string(RowRecord(chart, row));
    if (moments) {
      if (!timeAxis) text += ';';
      const double t = RowMoment(chart, row);
      if (!IsNoValue(t)) text += MomentLabel(static_cast<std::int64_t>(t), true);
    }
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
