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

// The value series s shows at row (0-based), unscaled.
double SeriesValue(const Chart& chart, int series, int row);

// A header line ("Time" or "Record", then the series' names), then one line a
// row whose key lies in [from, to]: the time as "YYYY-MM-DD hh:mm:ss" (or the
// record number), then each series' value as valueText writes it (empty
// where the row has none). ";" between fields, CR LF after each line. Rows
// that only break lines are left out.
std::string ChartCsvText(const Chart& chart, const std::vector<std::string>& names, double from, double to,
                         const std::function<std::string(int series, double value)>& valueText);

}  // namespace vantrel
