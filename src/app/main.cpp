// vantrel-decoder: the desktop window. Recordings named on the command line
// are loaded as one batch once the window shows. --chart draws a chart to PNG
// without a window; --version and --help need no display either.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/chart_png.h"
#include "commands/commands.h"
#include "ui/binding.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "ui/recent_files.h"
#include "ui/window_placement.h"
#include "version.h"

namespace {

using vantrel::app::AppOptions;

int UsageError(const std::string& error) {
  std::fprintf(stderr, "vantrel-decoder: %s; %s\n", error.c_str(), vantrel::app::kAppUsageHint);
  return 2;
}

int RunWindow(const std::vector<std::string>& paths) {
  vantrel::ui::QtHost host;
  vantrel::Session session(host);
  session.programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();

  vantrel::ui::MainWindow window;
  host.SetWindow(&window);
  vantrel::ui::Binding binding(session, window);
  host.render = [&binding] { binding.Render(); };
  // The window's place, size and split are kept for the next start under the
  // program's name.
  QSettings settings;
  auto keepPlacement = [&window, &settings] {
    vantrel::ui::SaveWindow(window, settings);
    settings.sync();
  };
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, keepPlacement);
  // The recent files are kept whenever they change, loads from the command
  // line included.
  vantrel::ui::ReadRecentFiles(settings, session.view.recentMenu);
  binding.recentFilesChanged = [&session, &settings] {
    vantrel::ui::WriteRecentFiles(session.view.recentMenu, settings);
    settings.sync();
  };
  // The chart's x axis, time or record, as the user left it.
  session.view.timeAxis = settings.value(QStringLiteral("chart/timeAxis"), false).toBool();
  QObject::connect(window.timeAxisAction, &QAction::triggered,
                   [&settings](bool on) { settings.setValue(QStringLiteral("chart/timeAxis"), on); });
  // Files are replaced whole, never written in place, so ending in the middle
  // of a load leaves nothing half written.
  binding.exitDuringLoad = [&keepPlacement] {
    keepPlacement();
    std::fflush(nullptr);
    std::_Exit(0);
  };
  // The window shows first, so that a message of the start-up (a conf.ini
  // that cannot be read) stands over it.
  vantrel::ui::ShowWindow(window, settings, vantrel::ui::AvailableScreens());
  binding.Run(vantrel::cmd::StartUp);

  QStringList files;
  for (const std::string& path : paths) files << QFile::decodeName(path.c_str());
  if (!files.isEmpty()) {
    host.dialogFolder = QFileInfo(files.front()).absolutePath();
    QTimer::singleShot(0, &window, [&binding, files] { binding.OpenFiles(files); });
  }
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  using vantrel::app::ForeignOptions;
  const AppOptions options = vantrel::app::ParseAppOptions({argv + 1, argv + argc}, ForeignOptions::Ignore);
  switch (options.mode) {
    case AppOptions::Mode::Version:
      std::printf("%s\n", std::string(vantrel::kVersionLine).c_str());
      return 0;
    case AppOptions::Mode::Help:
      std::fputs(vantrel::app::kAppUsage, stdout);
      return 0;
    case AppOptions::Mode::Error:
      return UsageError(options.error);
    case AppOptions::Mode::Chart: {
      // No window: the offscreen platform draws without a display. The
      // toolkit gets no arguments: every one of them was ours.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      int qtArgc = 1;
      QApplication app(qtArgc, argv);
      QApplication::setApplicationName("vantrel-decoder");
      return vantrel::app::WriteChartImages(options.chart);
    }
    case AppOptions::Mode::Window:
      break;
  }

  // The toolkit takes its own options (-style, -platform, ...) out of argv;
  // what is left are the files, and options nobody knows.
  QApplication app(argc, argv);
  QApplication::setApplicationName("vantrel-decoder");
  // The settings file of the window, ~/.config/vantrel-decoder/vantrel-decoder.conf,
  // beside the user's conf.ini.
  QApplication::setOrganizationName("vantrel-decoder");
  const AppOptions window = vantrel::app::ParseAppOptions({argv + 1, argv + argc}, ForeignOptions::Refuse);
  if (window.mode != AppOptions::Mode::Window)
    return UsageError(window.error.empty() ? "options out of place" : window.error);
  return RunWindow(window.files);
}
