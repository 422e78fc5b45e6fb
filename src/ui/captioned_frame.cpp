#include "ui/captioned_frame.h"

#include <QFontMetrics>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace vantrel::ui {

CaptionedFrame::CaptionedFrame(const QString& caption, const QFont& captionFont, const QColor& captionColour,
                               QWidget* parent)
    : QGroupBox(caption, parent), captionFont_(captionFont), captionColour_(captionColour) {}

int CaptionedFrame::captionWidth() const {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  option.fontMetrics = QFontMetrics(captionFont_);
  const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  return label.right() + 1;
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  option.fontMetrics = QFontMetrics(captionFont_);
  option.textColor = captionColour_;
  option.palette.setColor(QPalette::WindowText, captionColour_);
  painter.setFont(captionFont_);
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace vantrel::ui
