/*
 * Draws a group box as a plain grey line with its caption in its own font and colour, and makes
 * the style measure the caption with that font. initStyleOption is the shared hook: paintEvent and
 * captionWidth both ask the style for the label and frame rectangles through it, so layout, width
 * and drawing agree. Setting the title to a changed value and back makes the box measure itself
 * again after the font or the keep-room flag changes.
 */
#include "ui/captioned_frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace vantrel::ui {
namespace {

const QColor kFrameLine(172, 172, 172);

}  // namespace

CaptionedFrame::CaptionedFrame(const QString& caption, const QFont& captionFont, const QColor& captionColour,
                               QWidget* parent)
    : QGroupBox(caption, parent), captionFont_(captionFont), captionColour_(captionColour) {
  // The frame measures itself again with the caption's metrics.
  setTitle(caption + ' ');
  setTitle(caption);
}

void CaptionedFrame::KeepCaptionRoom() {
  // The flag is set before the title changes, so the new measurement already sees an empty caption
  // as one space.
  keepCaptionRoom_ = true;
  const QString caption = title();
  setTitle(caption + ' ');
  setTitle(caption);
}

void CaptionedFrame::initStyleOption(QStyleOptionGroupBox* option) const {
  QGroupBox::initStyleOption(option);
  option->fontMetrics = QFontMetrics(captionFont_);
  // Only the measured text changes; paintEvent checks title() itself, so nothing is drawn for this
  // space.
  if (keepCaptionRoom_ && option->text.isEmpty()) option->text = QStringLiteral(" ");
}

int CaptionedFrame::captionWidth() const {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  // QRect's right() is inclusive, so a label from 10 to 89 gives a width of 90, counted from the
  // widget's left edge.
  return label.right() + 1;
}

void CaptionedFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
  const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  // The caption stands above the frame's line.
  if (!title().isEmpty()) frame.setTop(std::max(frame.top(), label.bottom() + 1));
  painter.setPen(kFrameLine);
  // QRect's right and bottom are inclusive, so shrinking by one pixel keeps the one-pixel outline
  // inside the frame rectangle.
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  if (title().isEmpty()) return;
  painter.setFont(captionFont_);
  painter.setPen(captionColour_);
  painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}

}  // namespace vantrel::ui
