#pragma once
// A chart of the main window: draws a vantrel::Chart with QCustomPlot.
//
// One graph per series over the rows 1..rowCount. Bars are drawn as impulses
// as wide as a row allows (a flat-capped pen), which stays quick with 50000
// rows where a bar plottable is not; lines get a pen a few pixels wide at
// most, and one pixel where rows are denser than pixels, so that no style
// hides the data. A row without a value (kNoValue) is a gap: no bar, a break
// in the line. The category axis is labelled by a RowTicker. The wheel
// zooms the category axis around the pointer, dragging pans it, a double
// click shows all rows again; the tool tip names the row and its values, and
// is the widget's own tool tip where no row is under the pointer. The legend
// wraps into as many rows as its entries need to show their names whole.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcustomplot.h>

#include "state/chart_state.h"

namespace vantrel::ui {

class RowTicker;

class ChartView : public QCustomPlot {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  // Shows the chart state. The chart shown last, at the revision shown, is
  // left as it is, so the window may call this after every command. The zoom
  // stays while the row count does.
  void Render(const vantrel::Chart& chart);
  // Wheel zoom and drag pan of the category axis (on at first).
  void SetZoomable(bool zoomable);
  // The whole range of rows again.
  void ShowAllRows();
  // The tool tip at a point of the widget: the row and the series' values
  // there ("no value" at a gap); empty outside the rows.
  QString ToolTipAt(const QPoint& pos) const;
  // The text of a value in the tool tip; two decimals with the user's
  // decimal separator when empty.
  std::function<QString(double)> valueText;
  // Text of row 1..rowCount under the category axis.
  QString RowLabelText(int row) const;
  // Width of a bar (or line) in pixels as last laid out.
  int penWidth() const { return penWidth_; }

 protected:
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void updateLayout() override;

 private:
  void KeepRangeWithinRows(const QCPRange& range);
  void UpdatePens();
  // As many legend entries to a row as fit the widget's width.
  void WrapLegend();

  const vantrel::Chart* shownChart_ = nullptr;  // compared, never read
  std::uint64_t shownRevision_ = 0;
  vantrel::Chart::Type type_ = vantrel::Chart::Type::Bar;
  int lineWidth_ = 1;
  int rowCount_ = 0;
  std::vector<std::optional<std::string>> rowLabels_;
  std::vector<QColor> colours_;
  QSharedPointer<RowTicker> ticker_;
  QCPLayoutGrid* legendRow_ = nullptr;
  int penWidth_ = 1;
};

}  // namespace vantrel::ui
