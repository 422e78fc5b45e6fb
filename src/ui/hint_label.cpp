/*
 * Lays a grey, centred, wrapped text over a widget; the constructor makes the label that widget's
 * event filter, so eventFilter refits it on each resize.
 */
#include "ui/hint_label.h"

#include <QEvent>

#include "ui/controls.h"

namespace vantrel::ui {

HintLabel::HintLabel(QWidget* over, const QString& name) : QLabel(over) {
  setObjectName(name);
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setFont(BoldFont(13));
  setContentsMargins(24, 24, 24, 24);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
  setPalette(palette);
  setGeometry(over->rect());
  over->installEventFilter(this);
}

bool HintLabel::eventFilter(QObject* watched, QEvent* event) {
  // Only the parent's resizes count, and the event is passed on, never consumed.
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QLabel::eventFilter(watched, event);
}

}  // namespace vantrel::ui
