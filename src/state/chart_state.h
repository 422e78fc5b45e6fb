#pragma once
// The three charts of the main window as data; the Qt window draws them.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/view_state.h"

namespace vantrel {

// The value of a row that has none, such as a record left out as invalid:
// the chart leaves a gap there (no bar, a break in the line), never a zero.
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
inline bool IsNoValue(double value) { return std::isnan(value); }

// The labels of a chart's rows, packed into one text and the end of each
// row's part of it: a history of 50000 records is labelled, and copied, as
// two blocks instead of a string a row. A row may have no label (its number
// is shown instead).
class RowLabels {
 public:
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  void clear() {
    text_.clear();
    ends_.clear();
  }
  void reserve(std::size_t rows) { ends_.reserve(rows); }
  // The label of the next row; std::nullopt for none.
  void emplace_back(std::optional<std::string_view> label) {
    if (label) text_.append(*label);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()) | (label ? 0 : kNone));
  }
  // Keeps the first rows, or adds rows without a label up to rows.
  void resize(std::size_t rows) {
    if (rows < ends_.size()) {
      text_.resize(rows == 0 ? 0 : End(rows - 1));
      ends_.resize(rows);
    }
    while (ends_.size() < rows) emplace_back(std::nullopt);
  }
  // Row i's label (i from 0); std::nullopt for none.
  std::optional<std::string_view> operator[](std::size_t i) const {
    if (ends_[i] & kNone) return std::nullopt;
    const std::size_t begin = i == 0 ? 0 : End(i - 1);
    return std::string_view(text_).substr(begin, End(i) - begin);
  }
  // Adds the labels other has beyond the rows of this one.
  void AppendFrom(const RowLabels& other) {
    for (std::size_t i = size(); i < other.size(); ++i) emplace_back(other[i]);
  }
  bool operator==(const RowLabels&) const = default;

 private:
  static constexpr std::uint32_t kNone = 1u << 31;  // the row has no label
  std::size_t End(std::size_t i) const { return ends_[i] & ~kNone; }
  std::string text_;
  std::vector<std::uint32_t> ends_;  // end of row i's text in text_, kNone set for a row without one
};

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
  // Row i (from 1) is labelled rowLabels[i - 1]; a row beyond them, or one
  // without a label, carries its row number. Numbered rows thus cost no
  // text, and a long history formats none.
  RowLabels rowLabels;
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
  // Set by a draw that kept the rows of an earlier draw: the row count, keys,
  // labels, moments, records and every series' values and scale are those of
  // revision sameRowsSince, so that a window showing them need not take them
  // again. 0 when the draw made its rows.
  std::uint64_t sameRowsSince = 0;
};

// The label of row (1..rowCount) as the category axis shows it.
inline std::string RowLabel(const RowLabels& rowLabels, int row) {
  const auto i = static_cast<std::size_t>(row - 1);
  if (row >= 1 && i < rowLabels.size())
    if (const std::optional<std::string_view> label = rowLabels[i]) return std::string(*label);
  return std::to_string(row);
}
inline std::string RowLabel(const Chart& chart, int row) { return RowLabel(chart.rowLabels, row); }

// Makes to what from is, but for the rows, which it keeps: the row count, the
// keys, labels, moments and records of the rows and the series' values and
// scales. For a chart whose rows are those of to (Chart::sameRowsSince).
inline void CopyAllButRows(const Chart& from, Chart& to) {
  to.type = from.type;
  to.lineWidth = from.lineWidth;
  to.autoSpacing = from.autoSpacing;
  to.labelSpacing = from.labelSpacing;
  to.tickSpacing = from.tickSpacing;
  to.series.resize(from.series.size());
  for (std::size_t k = 0; k < from.series.size(); ++k) {
    const ChartSeries& source = from.series[k];
    ChartSeries& series = to.series[k];
    series.legend = source.legend;
    series.colour = source.colour;
    series.rightAxis = source.rightAxis;
    series.column = source.column;
    series.name = source.name;
    series.unit = source.unit;
  }
  to.sampleRows = from.sampleRows;
  to.labelsWithDate = from.labelsWithDate;
  to.leftUnit = from.leftUnit;
  to.rightUnit = from.rightUnit;
  to.caption = from.caption;
  to.revision = from.revision;
  to.grownFromRevision = from.grownFromRevision;
  to.grownFromRows = from.grownFromRows;
  to.sameRowsSince = from.sameRowsSince;
}

// What the rows of the history chart of real-time channels were made from,
// so that a draw of the same channels over the same records keeps them
// instead of reading every record again.
struct HistoryRowsSource {
  std::uint64_t recordsEpoch = 0;  // the store's recordsEpoch
  int records = -1;                // records 1..records; -1: no rows of records
  std::vector<int> channels;       // the channel slots
  bool validOnly = false;          // records left out as invalid
  bool timeAxis = false;           // the time axis was asked for
  bool operator==(const HistoryRowsSource&) const = default;
};

// What the history chart takes of each record besides its values, read once
// as records arrive: drawing another channel of them reads only its values.
struct HistoryRecordColumns {
  std::uint64_t recordsEpoch = 0;   // the store's recordsEpoch when read
  int records = 0;                  // records 1..records are read
  std::vector<std::uint8_t> valid;  // per record: whether it is valid
  std::vector<double> moments;      // per record: its moment (UTC seconds), NaN for none
  std::size_t timedRecords = 0;     // up to the last record with a moment
  RowLabels labels;                 // the rows' labels, as Chart::rowLabels
};

struct ChartState {
  // Whether the views draw the history chart: a headless run that shows no
  // chart leaves it undrawn, and its loads skip reading every record for it.
  bool historyDrawn = true;
  Chart historyChart;  // channel history / shown set of the selected channel
  // Where historyChart's rows come from, and the revision that made them
  // (0: none to keep); whether they offered the time axis.
  HistoryRowsSource historySource;
  std::uint64_t historyRowsMadeAt = 0;
  bool historyTimeAxisAvailable = false;
  HistoryRecordColumns historyRecords;
  Chart wodChart;  // WOD group chart
  Chart hrdChart;  // HRD group chart
};

}  // namespace vantrel
