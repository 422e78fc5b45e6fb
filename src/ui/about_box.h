#pragma once
// The about box "Info": the program's title, its version line, its icon, the
// makers and the licence's warranty disclaimer. Modeless, one at a time.
#include <QDialog>

class QFrame;
class QLabel;

namespace vantrel::ui {

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent = nullptr);

  QLabel* title = nullptr;   // "Vantrel-1 Telemetry Decoder"
  QLabel* icon = nullptr;   // the decoder's icon
  QFrame* versionFrame = nullptr;   // frame of the version line
  QLabel* versionLine = nullptr;   // the version line
  QLabel* disclaimer = nullptr;  // the warranty disclaimer
};

// Shows owner's about box: a new one when none is open, else the open one
// comes to the front.
AboutBox* ShowAboutBox(QWidget* owner);

}  // namespace vantrel::ui
