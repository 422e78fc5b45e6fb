/*
 * Adapts the Host interface to Qt. Dialogs and message boxes go through four replaceable callables
 * set up in the constructor, all parented to the window given to SetWindow. Each call that waits
 * on the user lifts the busy pointer and then restores the state it found. Filters arrive as
 * "Text|pattern|..." and pass through QtFileFilter first.
 */
#include "ui/qt_host.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTime>

namespace vantrel::ui {
namespace {

// Any value without a case of its own, None included, gets no icon.
QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Critical:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The text of a filter entry without the pattern list in its last brackets.
QString WithoutPatterns(QString text) {
  // Trimmed first so that a trailing space does not hide the closing bracket; text without a '('
  // stays whole.
  text = text.trimmed();
  if (text.endsWith(')')) {
    const qsizetype open = text.lastIndexOf('(');
    if (open >= 0) text = text.left(open).trimmed();
  }
  return text;
}

}  // namespace

QString QtFileFilter(std::string_view filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
  QStringList entries;
  // Parts pair up as text then patterns, and a last text without patterns is dropped. Example:
  // "CSV Files (*.csv)|*.csv|All (*.*)|*.*" gives "CSV Files (*.csv);;All (*)", the text's own
  // brackets replaced by the listed patterns.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Patterns are separated by ';' here and by spaces in Qt's form; empty ones are skipped.
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == "*.*") pattern = "*";
    }
    entries << WithoutPatterns(parts[i]) + " (" + patterns.join(' ') + ")";
  }
  return entries.join(";;");
}

QString LongTimeFormat(const QLocale& locale) {
  const QString format = locale.timeFormat(QLocale::LongFormat);
  // Drops every unquoted run of 't' (the zone) with the spaces before it.
  QString result;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    // The apostrophe itself is kept, so quoted text stays quoted and a 't' inside it is literal.
    // Example: "HH:mm:ss t" gives "HH:mm:ss".
    if (c == '\'') quoted = !quoted;
    if (!quoted && c == 't') {
      while (!result.isEmpty() && result.back().isSpace()) result.chop(1);
      while (i + 1 < format.size() && format[i + 1] == 't') ++i;
      continue;
    }
    result += c;
  }
  return result.trimmed();
}

QtHost::QtHost() {
  fileDialog = [this](const QString& filter, const QString& folder) -> std::optional<QStringList> {
    const QStringList chosen = QFileDialog::getOpenFileNames(window_, QString(), folder, filter);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  };
  saveDialog = [this](const QString& filter, const QString& suggested) -> std::optional<QString> {
    QFileDialog dialog(window_, QString(), suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "CSV Files (*.csv)...": a name typed without an extension gets "csv".
    const QRegularExpressionMatch first = QRegularExpression(R"(\(\*\.(\w+))").match(filter);
    if (first.hasMatch()) dialog.setDefaultSuffix(first.captured(1));
    // An accepted dialog with no file counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
  };
  messageBox = [this](const QString& text, const QString& title, MessageIcon icon) {
    QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::Ok, window_);
    box.exec();
  };
  question = [this](const QString& text, const QString& title) {
    // Enter and Escape both answer No, so only choosing Yes gives true.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, window_);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
}

void QtHost::PumpEvents() {
  // A handler run by processEvents that pumps again returns here at once instead of nesting.
  if (pumping_) return;
  // The first call always runs, the timer being invalid until then; restarting it before rendering
  // measures the interval from the start of one pump to the next.
  if (sinceLastPump_.isValid() && sinceLastPump_.elapsed() < kPumpInterval) return;
  sinceLastPump_.start();
  pumping_ = true;
  if (render) render();
  QCoreApplication::processEvents();
  pumping_ = false;
}

void QtHost::ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) {
  // The window shows what the message is about; the pointer is normal while
  // the user reads it.
  if (render) render();
  const bool wasBusy = busy_;
  // Whatever busy state was in force before is put back afterwards.
  SetBusy(false);
  messageBox(QString::fromStdString(text), QString::fromStdString(title), icon);
  SetBusy(wasBusy);
}

bool QtHost::AskYesNo(const std::string& text, const std::string& title) {
  if (render) render();
  const bool wasBusy = busy_;
  SetBusy(false);
  const bool yes = question(QString::fromStdString(text), QString::fromStdString(title));
  SetBusy(wasBusy);
  return yes;
}

void QtHost::SetBusy(bool busy) {
  // Qt stacks override cursors, so acting only on a change keeps each set matched by one restore.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

std::string QtHost::FormatTimeOfDay(int hours, int minutes, int seconds) const {
  const QLocale locale;
  return locale.toString(QTime(hours, minutes, seconds), LongTimeFormat(locale)).toStdString();
}

std::string QtHost::DecimalSeparator() const { return QLocale().decimalPoint().toStdString(); }

std::optional<std::vector<std::string>> QtHost::ChooseFiles(std::string_view filter) {
  const bool wasBusy = busy_;
  SetBusy(false);
  const std::optional<QStringList> chosen = fileDialog(QtFileFilter(filter), dialogFolder);
  SetBusy(wasBusy);
  // On a cancel or an empty list, dialogFolder keeps its value.
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  dialogFolder = QFileInfo(chosen->front()).absolutePath();
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(chosen->size()));
  // Paths return in the local file-name encoding from QFile::encodeName; decodeName is its inverse
  // for the start path.
  for (const QString& path : *chosen) paths.push_back(QFile::encodeName(path).toStdString());
  return paths;
}

std::optional<std::string> QtHost::ChooseSaveFile(std::string_view suggested, std::string_view filter) {
  const QString start = QFile::decodeName(std::string(suggested).c_str());
  const bool wasBusy = busy_;
  SetBusy(false);
  const std::optional<QString> chosen = saveDialog(QtFileFilter(filter), start);
  SetBusy(wasBusy);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  // Unlike ChooseFiles, this leaves dialogFolder as it was.
  return QFile::encodeName(*chosen).toStdString();
}

}  // namespace vantrel::ui
