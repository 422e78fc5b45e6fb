#pragma once
// The rows of a chart that are in view as CSV text: what "Save data as CSV"
// writes.
#include <functional>
#include <string>

#include "state/chart_state.h"

namespace vantrel {

// The key of row (0-based) on the chart's x axis: its moment on the time
// axis, else its number from 1.
inline double RowKey(const Chart& chart, int row) {
  return chart.x.empty() ? row + 1.0 : chart.x[static_cast<std::size_t>(row)];
}

// The record (or set sample) of row (0-based); 0 for a row that breaks lines.
inline int RowRecord(const Chart& chart, int row) {
  return chart.rowRecords.empty() ? row + 1 : chart.rowRecords[static_cast<std::size_t>(row)];
}

// The moment of row (0-based) in UTC seconds; NaN where it has none.
double RowMoment(const Chart& chart, int row);

// The value series s shows at row (0-based), unscaled.
double SeriesValue(const Chart& chart, int series, int row);

// A channel slot's name and unit as the column of its values is headed:
// "Battery Voltage (mV)"; the name alone where the channel has no unit.
std::string ChannelColumn(int slot);

// A header line, then one line a row whose key lies in [from, to]. The
// header names the rows ("Time" on the time axis; else "Record", or
// "Sample" for the samples of a set, then "Time" where any row has a
// moment), then each series' column ("Value" where it has none). A line:
// the row's moment as "YYYY-MM-DD hh:mm:ss" (empty where it has none) and on
// the record axis the row's number first, then each series' value, unscaled,
// as valueText writes it (empty where the row has none). ";" between fields,
// CR LF after each line. Rows that only break lines are left out.
std::string ChartCsvText(const Chart& chart, double from, double to,
                         const std::function<std::string(int series, double value)>& valueText);

}  // namespace vantrel
