#include "ui/chart_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/row_ticker.h"
#include "view/chart_time.h"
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

// Whether the moments (NaN for none) lie on more than one date.
bool MomentsSpanTwoDates(const std::vector<double>& moments) {
  double first = std::numeric_limits<double>::infinity(), last = -first;
  for (const double t : moments)
    if (!vantrel::IsNoValue(t)) first = std::min(first, t), last = std::max(last, t);
  return first < last && vantrel::SpansTwoDates(static_cast<std::int64_t>(first), static_cast<std::int64_t>(last));
}

// Pixels of a line of the chart's width 1 (thin) to 30 (bold): two or three,
// bold enough to follow and thin enough to show every turn of the data.
int LinePixels(int lineWidth) { return std::clamp(2 + lineWidth / 30, 2, 3); }

// A graph whose impulses (the bars) are filled as one area where they are a
// pixel wide. QCustomPlot draws an impulse from each point its adaptive
// sampling keeps, about four a pixel column (first, least, greatest, last)
// over one another, each as long as the bar, one pixel column at a time. A
// bar stands on zero, so the impulses of a column cover one span, from its
// least value (or zero) to its greatest (or zero); the spans of all columns
// make one polygon, filled row by row in a single pass. No value is lost:
// each column's span holds every impulse of it.
class ChartGraph : public QCPGraph {
 public:
  using QCPGraph::QCPGraph;

 protected:
  void drawImpulsePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override {
    const QPen pen = painter->pen();
    if (pen.widthF() > 1 || pen.style() == Qt::NoPen || keyAxis()->orientation() != Qt::Horizontal ||
        lines.size() < 2 || painter->antialiasing())
      return QCPGraph::drawImpulsePlot(painter, lines);
    // lines holds pairs, the value's end and the zero end, in key order. A
    // one-pixel flat line at x covers the pixel column floor(x).
    struct Span {
      double column, top, bottom;
    };
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(std::min<qsizetype>(lines.size() / 2, keyAxis()->axisRect()->width() + 2)));
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
      const double column = std::floor(lines[i].x());
      const double top = std::min(lines[i].y(), lines[i + 1].y());
      const double bottom = std::max(lines[i].y(), lines[i + 1].y());
      if (!spans.empty() && spans.back().column == column) {
        spans.back().top = std::min(spans.back().top, top);
        spans.back().bottom = std::max(spans.back().bottom, bottom);
      } else {
        spans.push_back({column, top, bottom});
      }
    }
    // The outline: along the tops from left to right, back along the
    // bottoms. Between columns apart it runs along the zero line, where the
    // tops and bottoms meet, so that no area joins them.
    const double zero = valueAxis()->coordToPixel(0);
    QPolygonF outline;
    outline.reserve(static_cast<qsizetype>(8 * spans.size()));
    for (std::size_t k = 0; k < spans.size(); ++k) {
      const Span& s = spans[k];
      if (k > 0 && spans[k - 1].column + 1 != s.column) outline << QPointF(s.column, zero);
      outline << QPointF(s.column, s.top) << QPointF(s.column + 1, s.top);
      if (k + 1 < spans.size() && s.column + 1 != spans[k + 1].column) outline << QPointF(s.column + 1, zero);
    }
    for (std::size_t k = spans.size(); k-- > 0;) {
      const Span& s = spans[k];
      if (k + 1 < spans.size() && s.column + 1 != spans[k + 1].column) outline << QPointF(s.column + 1, zero);
      outline << QPointF(s.column + 1, s.bottom) << QPointF(s.column, s.bottom);
      if (k > 0 && spans[k - 1].column + 1 != s.column) outline << QPointF(s.column, zero);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(pen.color());
    painter->drawPolygon(outline, Qt::WindingFill);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
  }
};

const QColor kCursorColour(90, 90, 90);
const QColor kMarkerColour(220, 20, 60);

QCPItemStraightLine* VerticalLine(QCustomPlot* plot, const QColor& colour, Qt::PenStyle style) {
  auto* line = new QCPItemStraightLine(plot);
  line->setPen(QPen(colour, 1, style));
  line->setSelectable(false);
  line->setVisible(false);
  line->setLayer(QStringLiteral("overlay"));
  return line;
}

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

  timeTicker_ = QSharedPointer<QCPAxisTickerDateTime>::create();
  timeTicker_->setDateTimeSpec(Qt::UTC);
  yAxis2->setNumberFormat(QStringLiteral("gb"));

  cursor_ = VerticalLine(this, kCursorColour, Qt::DashLine);
  marker_ = VerticalLine(this, kMarkerColour, Qt::SolidLine);
  readout_ = new QCPItemText(this);
  readout_->setLayer(QStringLiteral("overlay"));
  readout_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
  readout_->position->setType(QCPItemPosition::ptAbsolute);
  readout_->setTextAlignment(Qt::AlignLeft);
  readout_->setPadding(QMargins(4, 2, 4, 2));
  readout_->setBrush(QColor(255, 255, 225, 235));
  readout_->setPen(QPen(kCursorColour));
  readout_->setVisible(false);
  readout_->setClipToAxisRect(false);  // eight channels' lines may reach over the legend
  setMouseTracking(true);
  layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmBuffered);  // the readout redraws alone

  saveDialog = [this](const QString& title, const QString& filters, const QString& suggested) {
    return AskSaveFile(this, title, filters, suggested);
  };

  clickTimer_ = new QTimer(this);
  clickTimer_->setSingleShot(true);
  connect(clickTimer_, &QTimer::timeout, this, [this] { emit recordClicked(clickedRecord_); });

  connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, &ChartView::KeepRangeWithinRows);
  SetZoomable(true);
  ShowAllRows();
}

void ChartView::Render(const vantrel::Chart& chart) {
  if (shownChart_ == &chart && shownRevision_ == chart.revision) return;
  if (CanGrowTo(chart)) return Grow(chart);
  clickTimer_->stop();  // its row may be another record now
  // The rows shown already, drawn in the same style: the graphs keep their
  // points (and the value ranges theirs), only the rest is taken.
  const bool keepPoints = KeepsPointsOf(chart);
  shownChart_ = &chart;
  shownRevision_ = chart.revision;
  shownRowsRevision_ = chart.sameRowsSince != 0 ? chart.sameRowsSince : chart.revision;
  const int rows = std::max(chart.rowCount, 0);
  const bool sameRowCount = rows == rowCount_;
  const bool sameAxis = shown_.x.empty() == chart.x.empty();
  rowCount_ = rows;
  type_ = chart.type;
  lineWidth_ = chart.lineWidth;
  if (keepPoints)
    vantrel::CopyAllButRows(chart, shown_);
  else
    shown_ = chart;

  const int n = static_cast<int>(chart.series.size());
  // Graphs are made anew when a series changes its y axis.
  for (int k = 0; k < graphCount(); ++k) {
    const bool right = k < n && chart.series[static_cast<std::size_t>(k)].rightAxis;
    if ((graph(k)->valueAxis() == yAxis2) != right) {
      while (graphCount() > k) removeGraph(graphCount() - 1);
      break;
    }
  }
  while (graphCount() > n) removeGraph(graphCount() - 1);
  while (graphCount() < n) {
    const bool right = chart.series[static_cast<std::size_t>(graphCount())].rightAxis;
    new ChartGraph(xAxis, right ? yAxis2 : yAxis);  // adds itself to the plot's graphs
  }
  colours_.resize(static_cast<std::size_t>(n));
  const bool bars = type_ == vantrel::Chart::Type::Bar;
  if (!keepPoints) {
    for (int a = 0; a < 2; ++a) {
      low_[a] = std::numeric_limits<double>::infinity();
      high_[a] = -low_[a];
    }
  }
  bool anyLegend = false;
  bool anyRight = false;
  for (int k = 0; k < n; ++k) {
    const vantrel::ChartSeries& series = chart.series[static_cast<std::size_t>(k)];
    anyRight = anyRight || series.rightAxis;
    QCPGraph* g = graph(k);
    if (!keepPoints) g->data()->set(Points(k, 0, rows), true);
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

  SetValueRanges();
  yAxis->setLabel(QString::fromStdString(chart.leftUnit));
  yAxis2->setLabel(QString::fromStdString(chart.rightUnit));
  yAxis2->setVisible(anyRight);

  if (chart.x.empty()) {
    xAxis->setTicker(ticker_);
  } else {
    timeTicker_->setDateTimeFormat(chart.labelsWithDate ? QStringLiteral("yyyy-MM-dd\nhh:mm:ss")
                                                        : QStringLiteral("hh:mm:ss"));
    xAxis->setTicker(timeTicker_);
  }
  ticker_->SetRows(rows, chart.autoSpacing ? 0 : chart.labelSpacing);
  momentsWithDate_ = MomentsSpanTwoDates(chart.rowMoments);
  if (sameRowCount && sameAxis)
    KeepRangeWithinRows(xAxis->range());
  else
    ShowAllRows();
  UpdatePens();
  if (readout_->visible()) ShowReadout(pointerAt_);
  replot(rpQueuedReplot);
}

QVector<QCPGraphData> ChartView::Points(int k, int from, int to) {
  const vantrel::ChartSeries& series = shown_.series[static_cast<std::size_t>(k)];
  const int n = static_cast<int>(shown_.series.size());
  const int axis = series.rightAxis ? 1 : 0;
  const bool bars = type_ == vantrel::Chart::Type::Bar;
  // Bars of several series stand side by side within their row.
  const double offset = bars && n > 1 ? (k - (n - 1) / 2.0) * kBarFill / n * RowSpacing() : 0.0;
  // A row without a value is a gap: bars leave its point out (an impulse
  // has no end to draw to), lines keep it as NaN, where QCustomPlot breaks
  // the line.
  QVector<QCPGraphData> data;
  data.reserve(to - from);
  double low = low_[axis], high = high_[axis];  // kept in registers, not in the object
  for (int i = from; i < to; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // NaN: no value; a bar is left out and a line breaks there.
    const double value = index < series.values.size() ? series.values[index] : 0.0;
    if (vantrel::IsNoValue(value)) {
      if (!bars) data.append(QCPGraphData(KeyOf(i) + offset, value));
      continue;
    }
    data.append(QCPGraphData(KeyOf(i) + offset, value));
    low = std::min(low, value);
    high = std::max(high, value);
  }
  low_[axis] = low;
  high_[axis] = high;
  return data;
}

void ChartView::SetValueRanges() {
  // Value axes: the data with a little room; bars stand on zero.
  const bool bars = type_ == vantrel::Chart::Type::Bar;
  QCPAxis* valueAxes[2] = {yAxis, yAxis2};
  for (int a = 0; a < 2; ++a) {
    double lo = low_[a];
    double hi = high_[a];
    if (lo > hi) lo = hi = 0.0;
    if (bars) {
      lo = std::min(lo, 0.0);
      hi = std::max(hi, 0.0);
    }
    if (hi == lo) {
      if (!(bars && lo == 0.0)) lo -= 1.0;
      hi += 1.0;
    }
    const double pad = (hi - lo) * 0.05;
    valueAxes[a]->setRange(bars && lo == 0.0 ? 0.0 : lo - pad, bars && hi == 0.0 ? 0.0 : hi + pad);
  }
}

bool ChartView::KeepsPointsOf(const vantrel::Chart& chart) const {
  if (shownChart_ != &chart || chart.sameRowsSince == 0 || chart.sameRowsSince != shownRowsRevision_) return false;
  if (chart.type != type_ || chart.series.size() != shown_.series.size() ||
      graphCount() != static_cast<int>(chart.series.size()))
    return false;
  for (std::size_t k = 0; k < chart.series.size(); ++k)
    if (chart.series[k].rightAxis != shown_.series[k].rightAxis) return false;
  return true;
}

bool ChartView::CanGrowTo(const vantrel::Chart& chart) const {
  if (shownChart_ != &chart || chart.grownFromRevision == 0 || chart.grownFromRevision != shownRevision_) return false;
  if (chart.grownFromRows != rowCount_ || chart.rowCount < rowCount_ || !chart.x.empty() || !shown_.x.empty())
    return false;
  if (chart.type != type_ || chart.series.size() != shown_.series.size()) return false;
  for (std::size_t k = 0; k < chart.series.size(); ++k)
    if (chart.series[k].rightAxis != shown_.series[k].rightAxis || chart.series[k].scaled) return false;
  return true;
}

void ChartView::Grow(const vantrel::Chart& chart) {
  const int from = rowCount_;
  const int rows = chart.rowCount;
  // A chart shown whole stays whole; a zoomed or panned one keeps its range.
  const QCPRange range = xAxis->range();
  const double half = RowSpacing() / 2;
  const bool whole =
      from == 0 || (range.lower <= KeyOf(0) - half + 1e-9 && range.upper >= KeyOf(from - 1) + half - 1e-9);
  shownRevision_ = chart.revision;
  shownRowsRevision_ = chart.revision;
  rowCount_ = rows;
  shown_.rowCount = rows;
  shown_.revision = chart.revision;
  shown_.autoSpacing = chart.autoSpacing;
  shown_.labelSpacing = chart.labelSpacing;
  shown_.tickSpacing = chart.tickSpacing;
  shown_.rowLabels.AppendFrom(chart.rowLabels);
  shown_.rowMoments.insert(shown_.rowMoments.end(),
                           chart.rowMoments.begin() +
                               static_cast<std::ptrdiff_t>(std::min(shown_.rowMoments.size(), chart.rowMoments.size())),
                           chart.rowMoments.end());
  for (std::size_t k = 0; k < chart.series.size(); ++k) {
    const std::vector<double>& values = chart.series[k].values;
    std::vector<double>& kept = shown_.series[k].values;
    kept.insert(kept.end(), values.begin() + static_cast<std::ptrdiff_t>(std::min(kept.size(), values.size())),
                values.end());
    graph(static_cast<int>(k))->data()->add(Points(static_cast<int>(k), from, rows), true);
  }
  momentsWithDate_ = MomentsSpanTwoDates(shown_.rowMoments);
  SetValueRanges();
  ticker_->SetRows(rows, chart.autoSpacing ? 0 : chart.labelSpacing);
  if (whole)
    ShowAllRows();
  else
    KeepRangeWithinRows(xAxis->range());
  UpdatePens();
  replot(rpQueuedReplot);
}

void ChartView::KeepLegendClearOf(int pixels) {
  legendRow_->setMargins(QMargins(0, 0, pixels, 4));
  replot(rpQueuedReplot);
}

void ChartView::ShowAllRows() {
  const double half = RowSpacing() / 2;
  if (rowCount_ == 0)
    xAxis->setRange(0.5, 1.5);
  else
    xAxis->setRange(KeyOf(0) - half, KeyOf(rowCount_ - 1) + half);
}

double ChartView::RowSpacing() const {
  if (shown_.x.empty() || rowCount_ < 2) return 1.0;
  const double span = KeyOf(rowCount_ - 1) - KeyOf(0);
  return span > 0 ? span / (rowCount_ - 1) : 1.0;
}

QString ChartView::ValueText(int series, double value) const {
  if (valueText) return valueText(series, value);
  return QString::fromStdString(TwoDecimalText(value, QLocale().decimalPoint().toStdString()));
}

QString ChartView::RowLabelText(int row) const {
  return QString::fromStdString(vantrel::RowLabel(shown_.rowLabels, row));
}

void ChartView::SetMarker(std::optional<double> x) {
  const bool visible = x.has_value() && rowCount_ > 0;
  if (visible) {
    marker_->point1->setCoords(*x, 0);
    marker_->point2->setCoords(*x, 1);
  }
  if (visible == marker_->visible() && !visible) return;
  marker_->setVisible(visible);
  replot(rpQueuedReplot);
}

std::optional<double> ChartView::markerKey() const {
  if (!marker_->visible()) return std::nullopt;
  return marker_->point1->key();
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
  const double half = RowSpacing() / 2;
  const double first = rowCount_ > 0 ? KeyOf(0) - half : 0.5;
  const double last = rowCount_ > 0 ? KeyOf(rowCount_ - 1) + half : 1.5;
  const double size = std::clamp(range.size(), std::min(kFewestRowsInView * RowSpacing(), last - first), last - first);
  const double lower = std::clamp(range.lower, first, last - size);
  if (lower != range.lower || lower + size != range.upper) {
    xAxis->setRange(lower, lower + size);  // comes back here with the corrected range
    return;
  }
  UpdatePens();
  if (readout_->visible()) ShowReadout(pointerAt_);  // another row may lie under the pointer now
  emit visibleKeysChanged(range.lower, range.upper);
}

void ChartView::UpdatePens() {
  const int width = axisRect()->width();
  const double rowsInView = xAxis->range().size() / RowSpacing();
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

StatisticsLabel::StatisticsLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QStringList StatisticsLabel::Lines() const {
  return text().isEmpty() ? QStringList() : text().split(QLatin1Char('\n'));
}

int StatisticsLabel::ColumnsAt(int width) const {
  const int lines = static_cast<int>(Lines().size());
  return std::clamp(width / kStatisticsColumnWidth, 1, std::max(lines, 1));
}

int StatisticsLabel::RowsAt(int width) const {
  const int lines = static_cast<int>(Lines().size());
  const int columns = ColumnsAt(width);
  return (lines + columns - 1) / columns;
}

int StatisticsLabel::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return RowsAt(width - m.left() - m.right()) * fontMetrics().lineSpacing() + m.top() + m.bottom();
}

QSize StatisticsLabel::sizeHint() const {
  const QMargins m = contentsMargins();
  const int w = width() > 0 ? width() : kStatisticsColumnWidth + m.left() + m.right();
  return {w, heightForWidth(w)};
}

QSize StatisticsLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void StatisticsLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect area = contentsRect();
  const QStringList lines = Lines();
  const int columns = ColumnsAt(area.width());
  const int rows = RowsAt(area.width());
  const int columnWidth = area.width() / columns;
  const int gap = columns > 1 ? fontMetrics().averageCharWidth() * 2 : 0;
  const int lineHeight = fontMetrics().lineSpacing();
  for (int i = 0; i < lines.size(); ++i) {
    const int column = i / rows, row = i % rows;
    const QRect cell(area.left() + column * columnWidth, area.top() + row * lineHeight, columnWidth - gap, lineHeight);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(lines[i], Qt::ElideRight, cell.width()));
  }
}

void StatisticsLabel::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("&Copy statistics"), this, [this] { QApplication::clipboard()->setText(text()); })
      ->setEnabled(!text().isEmpty());
  menu.exec(event->globalPos());
}

}  // namespace vantrel::ui
