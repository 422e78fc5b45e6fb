#include "ui/row_ticker.h"

#include <algorithm>
#include <cmath>

namespace vantrel::ui {
namespace {

// The smallest of 1, 2, 5, 10, 20, 50, ... that is at least n.
int RoundUpNice(int n) {
  for (int magnitude = 1;; magnitude *= 10)
    for (const int step : {1, 2, 5})
      if (step * magnitude >= n) return step * magnitude;
}

}  // namespace

RowTicker::RowTicker(QCPAxis* axis, std::function<QString(int)> labelOf) : axis_(axis), labelOf_(std::move(labelOf)) {}

void RowTicker::SetRows(int rowCount, int spacing) {
  rowCount_ = rowCount;
  spacing_ = spacing;
}

int RowTicker::LabelSpacing(const QCPRange& range, int widthPixels) const {
  const int first = std::max(1, static_cast<int>(std::ceil(range.lower)));
  const int last = std::min(rowCount_, static_cast<int>(std::floor(range.upper)));
  if (first > last || widthPixels <= 0) return std::max(spacing_, 1);
  // The labels of one chart share a form (numbers or times), so a few of
  // them tell the width of all; two digits of room keep them apart.
  const QFontMetrics metrics(axis_->tickLabelFont());
  int widest = 0;
  for (const int row : {first, (first + last) / 2, last})
    widest = std::max(widest, metrics.horizontalAdvance(labelOf_(row)));
  const double pixelsPerRow = widthPixels / range.size();
  const double room = widest + metrics.horizontalAdvance(QStringLiteral("00"));
  const int needed = std::max(1, static_cast<int>(std::ceil(room / pixelsPerRow)));
  // Over the whole range: the chart's spacing, or a multiple of it where its
  // labels would overlap. Zoomed in: denser than that where they fit.
  const int base = std::max(spacing_, 1);
  const int thinned = base * ((needed + base - 1) / base);
  const bool zoomed = range.size() < rowCount_ - 0.5;
  return zoomed ? std::min(thinned, RoundUpNice(needed)) : thinned;
}

void RowTicker::generate(const QCPRange& range, const QLocale&, QChar, int, QVector<double>& ticks,
                         QVector<double>* subTicks, QVector<QString>* tickLabels) {
  ticks.clear();
  if (subTicks) subTicks->clear();
  if (tickLabels) tickLabels->clear();
  const QCPAxisRect* rect = axis_->axisRect();
  // Before the first layout the axis has no width yet; the view lays out
  // again once it has one.
  laidOutWidth_ = rect->width();
  const int first = std::max(1, static_cast<int>(std::ceil(range.lower)));
  const int last = std::min(rowCount_, static_cast<int>(std::floor(range.upper)));
  if (first > last || laidOutWidth_ <= 0) return;
  const int n = LabelSpacing(range, laidOutWidth_);
  // Rows 1, 1 + n, 1 + 2n, ...: the first row always carries a label.
  for (int row = 1 + (first - 1 + n - 1) / n * n; row <= last; row += n) {
    ticks.push_back(row);
    if (tickLabels) tickLabels->push_back(labelOf_(row));
  }
}

}  // namespace vantrel::ui
