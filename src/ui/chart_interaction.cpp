// What the pointer does on a chart: the readout and the tool tip of the row
// under it, zoom and pan, a click on a record, the context menu.
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/chart_view.h"
#include "view/chart_csv.h"
#include "view/chart_time.h"

namespace vantrel::ui {
namespace {

// A click moves the pointer less than this; more is a drag.
constexpr int kClickSlack = 4;

}  // namespace

void ChartView::SetZoomable(bool zoomable) {
  // Drag and zoom act on the horizontal axis only, so the y range stays as it is set elsewhere.
  setInteraction(QCP::iRangeDrag, zoomable);
  setInteraction(QCP::iRangeZoom, zoomable);
  axisRect()->setRangeDrag(Qt::Horizontal);
  axisRect()->setRangeZoom(Qt::Horizontal);
}

// Returns the index of the row nearest to x, or -1 when there are no rows. Without x keys the rows
// sit at 1, 2, 3 and so on, so x = 2.6 rounds to 3, gives index 2, and is clamped into range.
int ChartView::NearestRow(double x) const {
  if (rowCount_ == 0) return -1;
  if (shown_.x.empty()) return std::clamp(static_cast<int>(std::lround(x)) - 1, 0, rowCount_ - 1);
  // Only the first rowCount_ keys are searched, and lower_bound needs them in ascending order.
  const auto& keys = shown_.x;
  const auto end = keys.begin() + rowCount_;
  const auto at = std::lower_bound(keys.begin(), end, x);
  // Past the last key, the answer is the last row.
  if (at == end) return rowCount_ - 1;
  const int i = static_cast<int>(at - keys.begin());
  // A tie goes to the later key: with keys 10 and 20, x = 15 gives the row of 20, because 5 < 5 is
  // false.
  if (i > 0 && x - keys[static_cast<std::size_t>(i - 1)] < *at - x) return i - 1;
  return i;
}

QString ChartView::ReadoutAt(double x) const {
  const int row = NearestRow(x);
  if (row < 0) return {};
  int shownRow = row;
  // A row that only breaks lines: the nearer of its neighbours.
  if (vantrel::RowRecord(shown_, row) == 0) shownRow = row > 0 ? row - 1 : row + 1;
  if (shownRow >= rowCount_) return {};
  QString text;
  if (shown_.x.empty()) {
    // The row's number, and its moment where its record has one.
    text = (shown_.sampleRows ? QStringLiteral("Sample %1") : QStringLiteral("Record %1"))
               .arg(vantrel::RowRecord(shown_, shownRow));
    const double moment = vantrel::RowMoment(shown_, shownRow);
    if (!vantrel::IsNoValue(moment))
      text += QStringLiteral(",  ") +
              QString::fromStdString(vantrel::MomentLabel(static_cast<std::int64_t>(moment), momentsWithDate_)) +
              QStringLiteral(" UTC");
  } else {
    text = QString::fromStdString(
               vantrel::MomentLabel(static_cast<std::int64_t>(KeyOf(shownRow)), shown_.labelsWithDate)) +
           QStringLiteral(" UTC");
  }
  const int n = static_cast<int>(shown_.series.size());
  for (int k = 0; k < n; ++k) {
    const vantrel::ChartSeries& series = shown_.series[static_cast<std::size_t>(k)];
    const double value = vantrel::SeriesValue(shown_, k, shownRow);
    // The caption names a chart's one channel; several are named line by line.
    const QString name = QString::fromStdString(series.name.empty() ? series.legend : series.name);
    text += QLatin1Char('\n');
    // Series names are prefixed only when there are several series.
    if (n > 1 && !name.isEmpty()) text += name + QStringLiteral(": ");
    if (vantrel::IsNoValue(value)) {
      text += QStringLiteral("no value");
      continue;
    }
    text += ValueText(k, value);
    if (!series.unit.empty()) text += QLatin1Char(' ') + QString::fromStdString(series.unit);
  }
  return text;
}

QString ChartView::shownReadout() const { return readout_->visible() ? readout_->text() : QString(); }

void ChartView::ShowReadout(const QPoint& pos) {
  // pointerAt_ keeps the last position even when the readout is hidden.
  pointerAt_ = pos;
  const bool inside = rowCount_ > 0 && axisRect()->rect().contains(pos);
  const QString text = inside ? ReadoutAt(xAxis->pixelToCoord(pos.x())) : QString();
  if (text.isEmpty()) return HideReadout();
  const double x = xAxis->pixelToCoord(pos.x());
  cursor_->point1->setCoords(x, 0);
  cursor_->point2->setCoords(x, 1);
  readout_->setText(text);
  // Beside the pointer, on the side with room.
  const QRect plot = axisRect()->rect();
  // Right of the plot's centre, the readout is right-aligned and placed 8 pixels left of the
  // pointer, so it grows toward the wider side.
  const bool left = pos.x() > plot.center().x();
  readout_->setPositionAlignment((left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  readout_->position->setCoords(pos.x() + (left ? -8 : 8), plot.top() + 4);
  cursor_->setVisible(true);
  readout_->setVisible(true);
  // Only the overlay layer is replotted on each move, not the whole chart.
  layer(QStringLiteral("overlay"))->replot();
}

void ChartView::HideReadout() {
  // The early return means leave events and moves over empty places cause no redraw while nothing
  // is shown.
  if (!cursor_->visible() && !readout_->visible()) return;
  cursor_->setVisible(false);
  readout_->setVisible(false);
  layer(QStringLiteral("overlay"))->replot();
}

QString ChartView::ToolTipAt(const QPoint& pos) const {
  if (rowCount_ == 0 || !axisRect()->rect().contains(pos)) return {};
  const double x = xAxis->pixelToCoord(pos.x());
  const double half = RowSpacing() / 2;
  // There is no tip beyond half a row spacing past the first or last key; with keys 1 to 10 and a
  // spacing of 1, x from 0.5 to 10.5 has one.
  if (x < KeyOf(0) - half || x > KeyOf(rowCount_ - 1) + half) return {};
  if (!shown_.x.empty()) return ReadoutAt(x);
  // Here rows are counted from 1 for display, so SeriesValue below gets row - 1.
  const int row = NearestRow(x) + 1;
  const QString label = RowLabelText(row);
  // When the label is only the row number, the tip shows just "Row n".
  QString text = label == QString::number(row) ? QStringLiteral("Row %1").arg(row)
                                               : QStringLiteral("%1 (row %2)").arg(label).arg(row);
  for (int k = 0; k < graphCount(); ++k) {
    const double value = vantrel::SeriesValue(shown_, k, row - 1);
    const QString name = graph(k)->name();
    text += QLatin1Char('\n');
    if (!name.isEmpty()) text += name + QStringLiteral(": ");
    text += vantrel::IsNoValue(value) ? QStringLiteral("no value") : ValueText(k, value);
  }
  return text;
}

bool ChartView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (!text.isEmpty()) {
      QToolTip::showText(help->globalPos(), text, this);
      // Returning true consumes the event, so the widget's own tool tip is not shown as well.
      return true;
    }
    // No row under the pointer: the widget's own tool tip.
  }
  return QCustomPlot::event(event);
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  // pressedAt_ is the starting point used on release to tell a click from a drag.
  pressedAt_ = event->pos();
  QCustomPlot::mousePressEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  QCustomPlot::mouseReleaseEvent(event);
  // exchange reads and clears the flag in one step, so only the single release right after a
  // double click is skipped.
  if (std::exchange(releaseEndsDoubleClick_, false)) return;
  if (event->button() != Qt::LeftButton || (event->pos() - pressedAt_).manhattanLength() > kClickSlack) return;
  if (!axisRect()->rect().contains(event->pos())) return;
  const int row = NearestRow(xAxis->pixelToCoord(event->pos().x()));
  if (row < 0 || vantrel::RowRecord(shown_, row) == 0) return;
  clickedRecord_ = vantrel::RowRecord(shown_, row);
  // The click is not reported at once: the timer waits one double-click interval, so
  // mouseDoubleClickEvent can stop it, and clickedRecord_ holds the record until then.
  clickTimer_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  QCustomPlot::mouseMoveEvent(event);
  ShowReadout(event->pos());
}

void ChartView::leaveEvent(QEvent* event) {
  QCustomPlot::leaveEvent(event);
  HideReadout();
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click of the two goes nowhere, and neither does the release.
  clickTimer_->stop();
  releaseEndsDoubleClick_ = true;
  pressedAt_ = event->pos();
  QCustomPlot::mouseDoubleClickEvent(event);
  ShowAllRows();
  // The rows under the pointer are others now: the readout goes until the
  // pointer moves again.
  HideReadout();
  replot(rpQueuedReplot);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("&Copy image"), this, &ChartView::CopyImage);
  // The data actions need rows, while an image can be copied or saved even from an empty chart.
  menu.addAction(QStringLiteral("Copy &data"), this, &ChartView::CopyData)->setEnabled(rowCount_ > 0);
  menu.addAction(QStringLiteral("&Save image as..."), this, &ChartView::SaveImage);
  menu.addAction(QStringLiteral("Save data as CS&V..."), this, &ChartView::SaveCsv)->setEnabled(rowCount_ > 0);
  menu.addSeparator();
  // A queued replot is merged with any other replots pending in the event loop.
  menu.addAction(QStringLiteral("Show &all"), this, [this] {
    ShowAllRows();
    replot(rpQueuedReplot);
  });
  menu.exec(event->globalPos());
}

}  // namespace vantrel::ui
