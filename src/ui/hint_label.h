#pragma once
// A hint over an area of the window that has nothing to show yet (an empty
// chart): grey text in its middle, wrapped to its width, through which the
// mouse reaches the area beneath.
#include <QLabel>

namespace vantrel::ui {

class HintLabel : public QLabel {
 public:
  // Covers over and follows its size.
  HintLabel(QWidget* over, const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vantrel::ui
