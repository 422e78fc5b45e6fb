#pragma once
// A chart of the main window: draws a vantrel::Chart with QCustomPlot.
//
// One graph per series over the rows 1..rowCount, or over their moments on
// the time axis (a date-time ticker in UTC); series of a second unit against
// a second y axis on the right. Bars are drawn as impulses
// as wide as a row allows (a flat-capped pen), which stays quick with 50000
// rows where a bar plottable is not; where rows are narrower than a pixel,
// the impulses of each pixel column are filled as one area, from the
// column's least value to its greatest (and zero), so no sample is lost; lines get a pen a few pixels wide at
// most, and one pixel where rows are denser than pixels, so that no style
// hides the data. A row without a value (kNoValue) is a gap: no bar, a break
// in the line. The category axis is labelled by a RowTicker. The wheel
// zooms the category axis around the pointer, dragging pans it, a double
// click shows all rows again; the tool tip names the row and its values, and
// is the widget's own tool tip where no row is under the pointer. The legend
// wraps into as many rows as its entries need to show their names whole.
//
// Under the pointer a readout (a vertical line and a label) gives the row's
// number and time (where its record has one) and each series' value with its
// unit; it follows zoom and pan and goes with a double click. A marker line
// shows the frame of the frame view. A click (not a drag) reports the record nearest to it once
// the double-click interval has passed without a second click, so that the
// first click of a double click does not count as a click of its own. The
// context menu copies or saves the image (PNG, SVG) or the rows in view as
// CSV, or shows all rows again; the save dialogs propose "caption -
// input.ext" beside the loaded input, and the window's status line says what
// was copied or written. Images carry the chart's caption as their title and
// none of the pointer's readout and line or the frame marker.
//
// The drawing is in chart_view.cpp, what the pointer does in
// chart_interaction.cpp, the images and the CSV in chart_export.cpp.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <qcustomplot.h>

#include "export/chart_file_name.h"
#include "state/chart_state.h"
#include "view/chart_csv.h"

namespace vantrel::ui {

class RowTicker;

class ChartView : public QCustomPlot {
  Q_OBJECT

 public:
  explicit ChartView(QWidget* parent = nullptr);

  // Shows the chart state. The chart shown last, at the revision shown, is
  // left as it is, so the window may call this after every command. The zoom
  // stays while the row count does. A chart that only grew since the
  // revision shown (Chart::grownFromRevision) gets its new rows added: a
  // chart shown whole then shows all its rows, a zoomed one keeps its range.
  // A chart whose rows are those shown (Chart::sameRowsSince), in the style
  // shown, keeps the graphs' points and takes only the rest.
  void Render(const vantrel::Chart& chart);
  // Room kept free at the right of the legend's rows, for a control that
  // stands in the chart's lower right corner.
  void KeepLegendClearOf(int pixels);
  // Wheel zoom and drag pan of the category axis (on at first).
  void SetZoomable(bool zoomable);
  // The whole range of rows again.
  void ShowAllRows();
  // The tool tip at a point of the widget: the row and the series' values
  // there ("no value" at a gap); empty outside the rows.
  QString ToolTipAt(const QPoint& pos) const;
  // The text of series k's value in the tool tip, the readout and the CSV;
  // two decimals with the user's decimal separator when empty.
  std::function<QString(int series, double value)> valueText;
  // The marker line at key x (a record number or a moment); none when empty.
  void SetMarker(std::optional<double> x);
  // Where the marker line stands; empty while it is hidden.
  std::optional<double> markerKey() const;
  // The chart as an image of width x height pixels (the widget's size where
  // 0): the caption above the plot, no readout, pointer line or marker.
  QImage Image(int width = 0, int height = 0);
  // The same as an SVG image.
  QByteArray SvgImage(int width, int height);
  // The rows in view as CSV text (see ChartCsvText).
  std::string VisibleCsv() const;
  // The context menu's entries.
  void CopyImage();
  void CopyData();
  void SaveImage();
  void SaveCsv();
  // The caption of the chart shown, as its images are titled.
  const std::string& caption() const { return shown_.caption; }

  // The save dialog of "Save image as..." and "Save data as CSV...": its
  // title, the Qt filters ("PNG image (*.png);;SVG image (*.svg)") and the
  // path to start with; the path chosen and the filter chosen, nothing when
  // cancelled. Replaceable in tests; by default AskSaveFile.
  using SaveDialog = std::function<std::optional<std::pair<QString, QString>>(
      const QString& title, const QString& filters, const QString& suggested)>;
  SaveDialog saveDialog;
  // A QFileDialog that asks before an existing file is chosen and adds the
  // extension of the filter chosen to a name typed without one.
  static std::optional<std::pair<QString, QString>> AskSaveFile(QWidget* parent, const QString& title,
                                                                const QString& filters, const QString& suggested);
  static const QString kImageFilters;
  static const QString kCsvFilters;
  // Set by the window: the path a save dialog proposes for an extension
  // (".png"), where a chosen file goes, and what a copy to the clipboard was,
  // so that the status line says it. Without them
  // the dialog proposes "caption.ext", the file is written whole here and a
  // copy says nothing.
  std::function<QString(const QString& extension)> suggestFile;
  std::function<void(const QString& path, const QByteArray& bytes)> saveFile;
  std::function<void(vantrel::ChartCopy what)> copied;

  // The readout's text at key x; empty outside the rows.
  QString ReadoutAt(double x) const;
  // The readout standing on the chart; empty while it is hidden.
  QString shownReadout() const;
  // The keys in view.
  QCPRange VisibleKeys() const { return xAxis->range(); }

 signals:
  // A click on the plot: the record (or sample) of the row nearest to it.
  void recordClicked(int record);
  // The keys in view changed (zoom, pan, a new chart).
  void visibleKeysChanged(double from, double to);

 public:
  // Text of row 1..rowCount under the category axis.
  QString RowLabelText(int row) const;
  // Width of a bar (or line) in pixels as last laid out.
  int penWidth() const { return penWidth_; }

 protected:
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void updateLayout() override;

 private:
  // Drawing (chart_view.cpp).
  void KeepRangeWithinRows(const QCPRange& range);
  // The points of rows from..to - 1 of shown series k, widening the value
  // ranges low_ and high_ by their values.
  QVector<QCPGraphData> Points(int k, int from, int to);
  // The value axes over low_ and high_.
  void SetValueRanges();
  // Whether chart has the rows shown, in the style shown (see
  // Chart::sameRowsSince): Render keeps the graphs' points.
  bool KeepsPointsOf(const vantrel::Chart& chart) const;
  bool CanGrowTo(const vantrel::Chart& chart) const;
  void Grow(const vantrel::Chart& chart);
  double KeyOf(int row) const { return vantrel::RowKey(shown_, row); }
  // Keys a row takes on average (1 on the record axis).
  double RowSpacing() const;
  QString ValueText(int series, double value) const;
  void UpdatePens();
  // As many legend entries to a row as fit the widget's width.
  void WrapLegend();

  // The pointer (chart_interaction.cpp).
  // The row (0-based) whose key is nearest to x; -1 without rows.
  int NearestRow(double x) const;
  // The readout at a point of the widget, or none outside the rows.
  void ShowReadout(const QPoint& pos);
  void HideReadout();

  // Images and data (chart_export.cpp).
  // Runs draw with the layout of an image (see Image), then puts the
  // widget's own back.
  template <class Draw>
  auto DrawnAsImage(const Draw& draw);
  // The file chosen in the save dialog, with the extension of the filter
  // chosen where the name has none of the dialog's; nothing when cancelled.
  std::optional<QString> ChooseFile(const QString& title, const QString& filters, const QString& extension);
  void Save(const QString& path, const QByteArray& bytes);

  const vantrel::Chart* shownChart_ = nullptr;  // compared, never read
  std::uint64_t shownRevision_ = 0;
  std::uint64_t shownRowsRevision_ = 0;  // the revision that made the rows shown
  vantrel::Chart::Type type_ = vantrel::Chart::Type::Bar;
  int lineWidth_ = 1;
  int rowCount_ = 0;
  vantrel::Chart shown_;  // the rows, labels and series as last rendered, for the readout and the CSV
  std::vector<QColor> colours_;
  QSharedPointer<RowTicker> ticker_;
  QSharedPointer<QCPAxisTickerDateTime> timeTicker_;
  QCPItemStraightLine* cursor_ = nullptr;
  QCPItemText* readout_ = nullptr;
  QCPItemStraightLine* marker_ = nullptr;
  QPoint pressedAt_;
  QPoint pointerAt_;              // where the pointer last moved over the chart
  bool momentsWithDate_ = false;  // the rows' moments lie on two dates: the readout adds the date
  // A click waits the double-click interval for a second click.
  QTimer* clickTimer_ = nullptr;
  int clickedRecord_ = 0;
  bool releaseEndsDoubleClick_ = false;  // the release after a double click is no click
  QCPLayoutGrid* legendRow_ = nullptr;
  int penWidth_ = 1;
  // The least and greatest value of the left and the right axis's series.
  double low_[2] = {0, 0};
  double high_[2] = {0, 0};
};

// The statistics under a chart, one line a channel, in as many columns as
// the width gives lines of kStatisticsColumnWidth pixels, filled column by
// column; a line longer than its column ends in "...", and the tool tip holds
// them all. The context menu copies them.
class StatisticsLabel : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kStatisticsColumnWidth = 600;
  explicit StatisticsLabel(QWidget* parent = nullptr);
  // The columns and rows the lines take at a width.
  int ColumnsAt(int width) const;
  int RowsAt(int width) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QStringList Lines() const;
};

}  // namespace vantrel::ui
