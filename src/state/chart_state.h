#pragma once
// The three charts of the main window as data; the Qt window draws them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "state/view_state.h"

namespace vantrel {

// The value of a row that has none, such as a record left out as invalid:
// the chart leaves a gap there (no bar, a break in the line), never a zero.
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
inline bool IsNoValue(double value) { return std::isnan(value); }

struct ChartSeries {
  std::string legend;  // empty: no legend entry (a chart of one channel)
  Rgb colour;
  std::vector<double> values;  // one per row; kNoValue for a gap
  bool rightAxis = false;      // drawn against the second y axis (a second unit)
  // Values of channels of more than two units are drawn scaled to 0..1 of
  // their own range: value = scaleMin + drawn * scaleSpan.
  bool scaled = false;
  double scaleMin = 0;
  double scaleSpan = 1;
  // The channel's name and unit, "name (unit)", heading its column of
  // values where the chart's rows are written out.
  std::string column;
  // The channel's name and unit apart, as the pointer's readout names a
  // value; empty where the chart does not say them.
  std::string name;
  std::string unit;
};

struct Chart {
  enum class Type { Bar, Line };
  Type type = Type::Bar;
  int lineWidth = 1;
  bool autoSpacing = true;
  int labelSpacing = 1;  // a label every N rows when autoSpacing is off
  int tickSpacing = 1;   // a tick mark every N rows when autoSpacing is off
  int rowCount = 0;
  // Row i (from 1) is labelled rowLabels[i - 1]; a row beyond the vector, or
  // whose entry is std::nullopt, carries its row number. Numbered rows thus
  // cost no text, and a long history formats none.
  std::vector<std::optional<std::string>> rowLabels;
  std::vector<ChartSeries> series;
  // The time axis: x[i] is row i's moment in UTC seconds, ascending; empty on
  // the record axis, where row i is at x = i. A row that breaks the lines
  // between two stretches has NaN values and record 0.
  std::vector<double> x;
  // The record (or set sample) of each row, where rows are not records in
  // order: on the time axis. Empty otherwise: row i is record i.
  std::vector<int> rowRecords;
  // Where x counts rows: the moment (UTC seconds) of row i at
  // rowMoments[i - 1], NaN for a row without one; a row beyond the vector has
  // none either. Empty on the time axis, where x holds the moments.
  std::vector<double> rowMoments;
  bool sampleRows = false;      // rows are the samples of one WOD or HRD set, not records
  bool labelsWithDate = false;  // the time labels add the date: the rows touch two dates
  std::string leftUnit;         // units of the y axes, where the chart has more than one channel
  std::string rightUnit;
  // What the chart shows, as images of it are titled.
  std::string caption;
  // Goes up once per draw, so the window repaints only charts that changed.
  std::uint64_t revision = 0;
  // Set by a draw that only added rows at the end: rows 1..grownFromRows are
  // those of revision grownFromRevision, so that a window showing that
  // revision adds the rest. 0 when the chart was drawn whole.
  std::uint64_t grownFromRevision = 0;
  int grownFromRows = 0;
};

// The label of row (1..rowCount) as the category axis shows it.
inline std::string RowLabel(const std::vector<std::optional<std::string>>& rowLabels, int row) {
  const auto i = static_cast<std::size_t>(row - 1);
  if (row >= 1 && i < rowLabels.size() && rowLabels[i]) return *rowLabels[i];
  return std::to_string(row);
}
inline std::string RowLabel(const Chart& chart, int row) { return RowLabel(chart.rowLabels, row); }

struct ChartState {
  Chart historyChart;  // channel history / shown set of the selected channel
  Chart wodChart;      // WOD group chart
  Chart hrdChart;      // HRD group chart
};

}  // namespace vantrel
