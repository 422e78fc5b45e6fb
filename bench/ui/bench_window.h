#pragma once
// The window of the window benchmarks, as vantrel-decoder's main() puts it
// together: started and on screen (offscreen unless QT_QPA_PLATFORM names
// another platform).
#include <QCoreApplication>
#include <QFile>

#include "commands/commands.h"
#include "state/session.h"
#include "ui/binding.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace vantrel::bench {

struct BenchWindow {
  BenchWindow() : session(host), binding(session, window) {
    session.programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    host.SetWindow(&window);
    host.render = [this] { binding.Render(); };
    // A long recording fills the store's sets: that message is answered at
    // once, as the headless host does.
    host.messageBox = [](const QString&, const QString&, MessageIcon) {};
    binding.Run(cmd::StartUp);
    window.adjustSize();
    window.show();
    QCoreApplication::processEvents();
  }
  ui::QtHost host;
  Session session;
  ui::MainWindow window;
  ui::Binding binding;
};

}  // namespace vantrel::bench
