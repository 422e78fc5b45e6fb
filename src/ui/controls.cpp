#include "ui/controls.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "ui/chart_view.h"

namespace vantrel::ui {
namespace {

class SelectorScrollBar : public QScrollBar {
 public:
  explicit SelectorScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

 protected:
  // QScrollBar alone moves a horizontal bar forward on Left; here Left goes back.
  void keyPressEvent(QKeyEvent* event) override {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
      case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
      case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
      case Qt::Key_Home:
        action = SliderToMinimum;
        break;
      case Qt::Key_End:
        action = SliderToMaximum;
        break;
      default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
  }
};

}  // namespace

QFont BodyFont() {
  QFont font("DejaVu Sans Condensed");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QFont BoldFont(int pixelSize) {
  QFont font = BodyFont();
  font.setPixelSize(pixelSize);
  font.setBold(true);
  return font;
}

QFont MessageFont() {
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);  // 9.75 points at 96 dpi
  return font;
}

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QLabel* MakeLabel(QWidget* parent, const QString& name, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(align);
  return label;
}

QScrollBar* MakeScrollBar(QWidget* parent, const char* name) {
  auto* bar = new SelectorScrollBar(parent);
  bar->setObjectName(name);
  bar->setRange(1, 1);
  bar->setValue(1);
  bar->setPageStep(1);
  return bar;
}

QLineEdit* MakeBorderlessBox(QWidget* parent, const char* name, Qt::Alignment align) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFrame(false);
  box->setAlignment(align);
  box->setFocusPolicy(Qt::ClickFocus);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, ToQColor(kWindowGrey));
  box->setPalette(palette);
  return box;
}

ChartView* MakeChart(QWidget* parent, const char* name) {
  auto* chart = new ChartView(parent);
  chart->setObjectName(name);
  chart->setToolTip("graphical value");
  return chart;
}

}  // namespace vantrel::ui
