#pragma once
// The about box "Info": the program's title, its version line, its icon, the
// makers and the licence's warranty disclaimer, and OK to close it. Modeless,
// one at a time.
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace vantrel::ui {

class AboutBox : public QDialog {
  Q_OBJECT  // found among its owner's children by its own type, not as any dialog
      public : explicit AboutBox(QWidget* parent = nullptr);

  QLabel* title = nullptr;          // "Vantrel-1 Telemetry Decoder"
  QLabel* icon = nullptr;           // the decoder's icon
  QFrame* versionFrame = nullptr;   // frame of the version line
  QLabel* versionLine = nullptr;    // the version line
  QLabel* disclaimer = nullptr;     // the warranty disclaimer
  QLabel* docFolder = nullptr;      // the installed documentation's folder
  QPushButton* okButton = nullptr;  // "OK": closes the box
};

// The folder of the installed documentation, relative to an installation's
// prefix; the docs and the README are installed there.
inline constexpr const char* kDocFolder = "share/doc/vantrel-decoder";
// Its full path when the program runs from an installation (bin/ beside
// share/), else kDocFolder.
QString InstalledDocFolder();

// Shows owner's about box: a new one when none is open, else the open one
// comes to the front.
AboutBox* ShowAboutBox(QWidget* owner);

}  // namespace vantrel::ui
