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

  QLabel* Label1 = nullptr;   // "Vantrel-1 Telemetry Decoder"
  QLabel* Image1 = nullptr;   // the decoder's icon
  QFrame* Frame1 = nullptr;   // frame of the version line
  QLabel* Label2 = nullptr;   // the version line
  QLabel* Label11 = nullptr;  // the warranty disclaimer
};

// Shows owner's about box: a new one when none is open, else the open one
// comes to the front.
AboutBox* ShowAboutBox(QWidget* owner);

}  // namespace vantrel::ui
