#pragma once
// The about box "Info": the program's title, its version line, its icon, the
// makers and the licence's warranty disclaimer, and OK to close it. Modeless,
// one at a time.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace vantrel::ui {

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent = nullptr);

  QLabel* title = nullptr;          // "Vantrel-1 Telemetry Decoder"
  QLabel* icon = nullptr;           // the decoder's icon
  QFrame* versionFrame = nullptr;   // frame of the version line
  QLabel* versionLine = nullptr;    // the version line
  QLabel* disclaimer = nullptr;     // the warranty disclaimer
  QPushButton* okButton = nullptr;  // "OK": closes the box
};

// Shows owner's about box: a new one when none is open, else the open one
// comes to the front.
AboutBox* ShowAboutBox(QWidget* owner);

}  // namespace vantrel::ui
