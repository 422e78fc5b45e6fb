#include "ui/chart_view.h"

#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/row_ticker.h"
#include "view/number_text.h"

namespace vantrel::ui {
namespace {

// Part of a row's width that its bars fill; the rest keeps bars apart.
constexpr double kBarFill = 0.8;
// Zooming in stops at this many rows in view.
constexpr double kFewestRowsInView = 4;
// Lines antialiased up to this many rows; beyond, speed matters more.
constexpr int kSmoothLineRows = 1000;

// The row under the plot that holds the legend. As wide as the plot also
// while the legend is empty: an empty legend would narrow the plot's column
// to its own width.
class LegendRow : public QCPLayoutGrid {
 public:
  QSize maximumOuterSizeHint() const override {
    QSize size = QCPLayoutGrid::maximumOuterSizeHint();
    size.setWidth(QWIDGETSIZE_MAX);
    return size;
  }
};

// Pixels of a line of the chart's width 1 (thin) to 30 (bold): two or three,
// bold enough to follow and thin enough to show every turn of the data.
int LinePixels(int lineWidth) { return std::clamp(2 + lineWidth / 30, 2, 3); }

}  // namespace

ChartView::ChartView(QWidget* parent) : QCustomPlot(parent) {
  ticker_ = QSharedPointer<RowTicker>::create(xAxis, [this](int row) { return RowLabelText(row); });
  xAxis->setTicker(ticker_);
  xAxis->setSubTicks(false);
  xAxis->grid()->setVisible(false);
  yAxis->grid()->setPen(QPen(QColor(225, 225, 225), 0, Qt::SolidLine));
  yAxis->setNumberFormat(QStringLiteral("gb"));

  // The legend in a row of its own under the plot, so that it covers no data.
  legendRow_ = new LegendRow;
  plotLayout()->addElement(1, 0, legendRow_);
  plotLayout()->setRowStretchFactor(1, 0.001);
  legendRow_->addElement(0, 0, legend);
  legendRow_->setMargins(QMargins(0, 0, 0, 4));
  legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
  legend->setBorderPen(Qt::NoPen);
  legend->setVisible(true);
  legendRow_->setVisible(false);

  connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &ChartView::KeepRangeWithinRows);
  SetZoomable(true);
  ShowAllRows();
}

void ChartView::Render(const vantrel::Chart& chart) {
  if (shownChart_ == &chart && shownRevision_ == chart.revision) return;
  shownChart_ = &chart;
  shownRevision_ = chart.revision;
  const int rows = std::max(chart.rowCount, 0);
  const bool sameRows = rows == rowCount_;
  rowCount_ = rows;
  type_ = chart.type;
  lineWidth_ = chart.lineWidth;
  rowLabels_ = chart.rowLabels;

  const int n = static_cast<int>(chart.series.size());
  while (graphCount() > n) removeGraph(graphCount() - 1);
  while (graphCount() < n) addGraph();
  colours_.resize(static_cast<std::size_t>(n));
  const bool bars = type_ == vantrel::Chart::Type::Bar;
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  bool anyLegend = false;
  for (int k = 0; k < n; ++k) {
    const vantrel::ChartSeries& series = chart.series[static_cast<std::size_t>(k)];
    // Bars of several series stand side by side within their row.
    const double offset = bars && n > 1 ? (k - (n - 1) / 2.0) * kBarFill / n : 0.0;
    // A row without a value is a gap: bars leave its point out (an impulse
    // has no end to draw to), lines keep it as NaN, where QCustomPlot breaks
    // the line.
    QVector<QCPGraphData> data;
    data.reserve(rows);
    for (int i = 0; i < rows; ++i) {
      const auto index = static_cast<std::size_t>(i);
      const double value = index < series.values.size() ? series.values[index] : 0.0;
      if (vantrel::IsNoValue(value)) {
        if (!bars) data.append(QCPGraphData(i + 1 + offset, value));
        continue;
      }
      data.append(QCPGraphData(i + 1 + offset, value));
      low = std::min(low, value);
      high = std::max(high, value);
    }
    QCPGraph* g = graph(k);
    g->data()->set(data, true);
    g->setLineStyle(bars ? QCPGraph::lsImpulse : QCPGraph::lsLine);
    g->setAntialiased(!bars && rows <= kSmoothLineRows);
    g->setName(QString::fromStdString(series.legend));
    if (series.legend.empty()) {
      g->removeFromLegend();
    } else {
      g->addToLegend();
      anyLegend = true;
    }
    colours_[static_cast<std::size_t>(k)] = QColor(series.colour.r, series.colour.g, series.colour.b);
  }
  legendRow_->setVisible(anyLegend);

  // Value axis: the data with a little room; bars stand on zero.
  if (low > high) low = high = 0.0;
  if (bars) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  if (high == low) {
    if (!(bars && low == 0.0)) low -= 1.0;
    high += 1.0;
  }
  const double pad = (high - low) * 0.05;
  yAxis->setRange(bars && low == 0.0 ? 0.0 : low - pad, bars && high == 0.0 ? 0.0 : high + pad);

  ticker_->SetRows(rows, chart.autoSpacing ? 0 : chart.labelSpacing);
  if (sameRows)
    KeepRangeWithinRows(xAxis->range());
  else
    ShowAllRows();
  UpdatePens();
  replot(rpQueuedReplot);
}

void ChartView::SetZoomable(bool zoomable) {
  setInteraction(QCP::iRangeDrag, zoomable);
  setInteraction(QCP::iRangeZoom, zoomable);
  axisRect()->setRangeDrag(Qt::Horizontal);
  axisRect()->setRangeZoom(Qt::Horizontal);
}

void ChartView::ShowAllRows() { xAxis->setRange(0.5, std::max(rowCount_, 1) + 0.5); }

QString ChartView::RowLabelText(int row) const { return QString::fromStdString(vantrel::RowLabel(rowLabels_, row)); }

QString ChartView::ToolTipAt(const QPoint& pos) const {
  if (rowCount_ == 0 || !axisRect()->rect().contains(pos)) return {};
  const int row = static_cast<int>(std::lround(xAxis->pixelToCoord(pos.x())));
  if (row < 1 || row > rowCount_) return {};
  const QString label = RowLabelText(row);
  QString text = label == QString::number(row) ? QStringLiteral("Row %1").arg(row)
                                               : QStringLiteral("%1 (row %2)").arg(label).arg(row);
  const std::string separator = QLocale().decimalPoint().toStdString();
  for (int k = 0; k < graphCount(); ++k) {
    const QCPGraph* g = graph(k);
    // Bars of several series stand beside their row, within half a row of it;
    // a gap has no point there, or a NaN one.
    const auto point = g->data()->findBegin(row - 0.5, false);
    const bool gap = point == g->data()->constEnd() || point->key >= row + 0.5 || vantrel::IsNoValue(point->value);
    text += QLatin1Char('\n');
    if (!g->name().isEmpty()) text += g->name() + QStringLiteral(": ");
    if (gap)
      text += QStringLiteral("no value");
    else
      text += valueText ? valueText(point->value) : QString::fromStdString(TwoDecimalText(point->value, separator));
  }
  return text;
}

bool ChartView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (!text.isEmpty()) {
      QToolTip::showText(help->globalPos(), text, this);
      return true;
    }
    // No row under the pointer: the widget's own tool tip.
  }
  return QCustomPlot::event(event);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  ShowAllRows();
  replot(rpQueuedReplot);
}

void ChartView::updateLayout() {
  WrapLegend();
  QCustomPlot::updateLayout();
  // The row ticks are made before the layout, for the width the axis had
  // then; after a resize (and the first layout) they are made again.
  if (ticker_->laidOutWidth() != axisRect()->width()) QCustomPlot::updateLayout();
  UpdatePens();
}

void ChartView::WrapLegend() {
  const int entries = legend->itemCount();
  if (entries == 0) return;
  int widest = 0;
  for (int i = 0; i < entries; ++i)
    if (QCPAbstractLegendItem* item = legend->item(i)) widest = std::max(widest, item->minimumOuterSizeHint().width());
  const QMargins around = legend->margins();
  const int room =
      width() - around.left() - around.right() - legendRow_->margins().left() - legendRow_->margins().right();
  const int spacing = legend->columnSpacing();
  const int columns = std::clamp((room + spacing) / (widest + spacing), 1, entries);
  if (legend->wrap() == columns && legend->columnCount() == columns) return;
  legend->setWrap(columns);
  legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
}

void ChartView::KeepRangeWithinRows(const QCPRange& range) {
  const double first = 0.5;
  const double last = std::max(rowCount_, 1) + 0.5;
  const double size = std::clamp(range.size(), std::min(kFewestRowsInView, last - first), last - first);
  const double lower = std::clamp(range.lower, first, last - size);
  if (lower != range.lower || lower + size != range.upper) {
    xAxis->setRange(lower, lower + size);  // comes back here with the corrected range
    return;
  }
  UpdatePens();
}

void ChartView::UpdatePens() {
  const int width = axisRect()->width();
  const double rowsInView = xAxis->range().size();
  const double pixelsPerRow = width > 0 && rowsInView > 0 ? width / rowsInView : 1.0;
  const bool bars = type_ == vantrel::Chart::Type::Bar;
  const int n = std::max(1, graphCount());
  if (bars) {
    // Bars of less than two pixels would leave gaps as wide as themselves, a
    // striped picture: there the bars fill their rows as one area.
    const double bar = pixelsPerRow * kBarFill / n;
    penWidth_ = bar < 2 ? std::max(1, static_cast<int>(std::ceil(pixelsPerRow / n))) : static_cast<int>(bar);
  } else {
    penWidth_ = pixelsPerRow < 2 ? 1 : LinePixels(lineWidth_);
  }
  for (int k = 0; k < graphCount(); ++k) {
    const QColor colour = colours_[static_cast<std::size_t>(k)];
    graph(k)->setPen(QPen(colour, penWidth_, Qt::SolidLine, bars ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin));
  }
}

}  // namespace vantrel::ui
