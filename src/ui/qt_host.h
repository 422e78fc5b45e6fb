#pragma once
// The host of the desktop window: pending events, message boxes, the busy
// pointer, the user's regional forms and the file dialog, done with Qt.
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/host.h"

namespace vantrel::ui {

class QtHost : public Host {
 public:
  // The dialog that chooses files to open: the Qt filter ("Text (pattern);;...")
  // and the folder to start in; nothing when cancelled.
  using FileDialog = std::function<std::optional<QStringList>(const QString& filter, const QString& folder)>;
  // The dialog that chooses where to save: the Qt filter and the path to
  // start with; nothing when cancelled.
  using SaveDialog = std::function<std::optional<QString>(const QString& filter, const QString& suggested)>;
  using MessageBox = std::function<void(const QString& text, const QString& title, MessageIcon icon)>;
  // A Yes/No question with No the default; whether the answer was Yes.
  using Question = std::function<bool(const QString& text, const QString& title)>;

  QtHost();

  // Renders what changed, then lets pending events run; at most every
  // kPumpInterval milliseconds, calls in between are skipped.
  void PumpEvents() override;
  void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  void SetBusy(bool busy) override;
  std::string FormatTimeOfDay(int hours, int minutes, int seconds) const override;
  std::string DecimalSeparator() const override;
  std::optional<std::vector<std::string>> ChooseFiles(std::string_view filter) override;
  // Starts with the suggested path: its folder and file name.
  std::optional<std::string> ChooseSaveFile(std::string_view suggested, std::string_view filter) override;

  // The window that dialogs and message boxes belong to.
  void SetWindow(QWidget* window) { window_ = window; }
  // Runs before pending events, so that the window shows the state first.
  std::function<void()> render;
  // Replaceable in tests; by default a multi-select QFileDialog, a save
  // QFileDialog (which asks before an existing file is chosen, and adds the
  // filter's extension to a name without one), a QMessageBox and a
  // QMessageBox with Yes and No.
  FileDialog fileDialog;
  SaveDialog saveDialog;
  MessageBox messageBox;
  Question question;
  // The folder the next file dialog opens in: that of the last choice.
  QString dialogFolder;

  static constexpr int kPumpInterval = 30;  // milliseconds

 private:
  QPointer<QWidget> window_;
  QElapsedTimer sinceLastPump_;
  bool pumping_ = false;
  bool busy_ = false;
};

// "Text|pattern|Text|pattern" to Qt's "Text (pattern);;Text (pattern)". The
// all-files pattern "*.*" becomes "*", which also matches names without a dot.
QString QtFileFilter(std::string_view filter);
// The locale's long time format without its zone part.
QString LongTimeFormat(const QLocale& locale);

}  // namespace vantrel::ui
