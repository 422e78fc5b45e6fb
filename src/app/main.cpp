// vantrel-decoder: the desktop window. Recordings named on the command line
// are loaded as one batch once the window shows.
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "commands/commands.h"
#include "ui/binding.h"
#include "ui/form1.h"
#include "ui/qt_host.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("vantrel-decoder");

  vantrel::ui::QtHost host;
  vantrel::Session session(host);
  session.programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();

  vantrel::ui::Form1 form;
  host.SetWindow(&form);
  vantrel::ui::Binding binding(session, form);
  host.render = [&binding] { binding.Render(); };
  // Files are replaced whole, never written in place, so ending in the middle
  // of a load leaves nothing half written.
  binding.exitDuringLoad = [] {
    std::fflush(nullptr);
    std::_Exit(0);
  };
  binding.Run(vantrel::cmd::FormLoad);

  form.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    form.move(screen->availableGeometry().center() - QPoint(form.width() / 2, form.height() / 2));
  form.show();

  const QStringList files = QApplication::arguments().mid(1);
  if (!files.isEmpty()) {
    host.dialogFolder = QFileInfo(files.front()).absolutePath();
    QTimer::singleShot(0, &form, [&binding, files] { binding.OpenFiles(files); });
  }
  return QApplication::exec();
}
