#pragma once
// Category-axis ticks of a chart's rows: a label and a tick mark every N-th
// row, N from the chart's spacing, thinned so that labels never overlap.
// Only the labels in view are made, so a long history costs a few dozen
// texts per redraw whatever its length.
#include <functional>

#include <qcustomplot.h>

namespace vantrel::ui {

class RowTicker : public QCPAxisTicker {
 public:
  // labelOf gives the text of row 1..rowCount.
  RowTicker(QCPAxis* axis, std::function<QString(int row)> labelOf);

  // spacing 0: automatic (every row that fits).
  void SetRows(int rowCount, int spacing);
  // Width of the axis in pixels that the last ticks were made for.
  int laidOutWidth() const { return laidOutWidth_; }
  // Rows between two labels for the given range and axis width in pixels.
  int LabelSpacing(const QCPRange& range, int widthPixels) const;

  void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision, QVector<double>& ticks,
                QVector<double>* subTicks, QVector<QString>* tickLabels) override;

 private:
  QCPAxis* axis_;
  std::function<QString(int)> labelOf_;
  int rowCount_ = 0;
  int spacing_ = 0;
  int laidOutWidth_ = -1;
};

}  // namespace vantrel::ui
