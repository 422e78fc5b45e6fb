// Where the window opens: centred the first time, then where and as large as
// it was closed, back on a screen when its screen is gone; its split kept.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSplitter>

#include "test_support.h"
#include "ui/main_window.h"

namespace vantrel::ui {
namespace {

const QRect kLaptop(0, 0, 1366, 740);           // available area of a 1366 x 768 screen with a panel
const QRect kRightScreen(1366, 0, 1920, 1050);  // a second screen to its right

TEST(WindowPlacement, SavedPlaceStaysWhereItCanBeGrabbed) {
  struct Case {
    const char* what;
    QRect saved;
    QList<QRect> screens;
    QRect expected;
  };
  const Case cases[] = {
      {"on the screen", {20, 30, 1340, 690}, {kLaptop}, {20, 30, 1340, 690}},
      {"on the second screen", {1500, 100, 1340, 690}, {kLaptop, kRightScreen}, {1500, 100, 1340, 690}},
      {"partly off the right edge", {1200, 30, 1340, 690}, {kLaptop}, {1200, 30, 1340, 690}},
      {"second screen gone", {1500, 100, 1340, 690}, {kLaptop}, {13, 25, 1340, 690}},
      {"title bar above the screen", {20, -100, 1340, 690}, {kLaptop}, {13, 25, 1340, 690}},
      {"larger than what is left", {1500, 100, 1800, 1000}, {kLaptop}, {0, 0, 1366, 740}},
  };
  for (const Case& c : cases) EXPECT_EQ(OnVisibleScreen(c.saved, c.screens), c.expected) << c.what;
}

TEST(WindowPlacement, CentredFirstThenAsClosed) {
  const std::filesystem::path dir = vantrel::test::FreshDir("WindowPlacement");
  QSettings settings(QString::fromStdString((dir / "window.conf").string()), QSettings::IniFormat);
  const QList<QRect> screens = {QRect(0, 0, 1920, 1050)};
  QList<int> split;
  {
    MainWindow window;
    ShowWindow(window, settings, screens);
    EXPECT_EQ(window.size(), kFirstWindowSize);
    EXPECT_EQ(window.geometry().center(), screens[0].center());
    window.setGeometry(100, 80, 1500, 800);
    window.splitter->setSizes({450, 280});
    split = window.splitter->sizes();
    EXPECT_NEAR(split[0], 450, 1);
    SaveWindow(window, settings);
  }
  {
    MainWindow window;
    ShowWindow(window, settings, screens);
    EXPECT_EQ(window.geometry(), QRect(100, 80, 1500, 800));
    EXPECT_EQ(window.splitter->sizes(), split);
    window.showMaximized();
    SaveWindow(window, settings);
  }
  MainWindow window;
  ShowWindow(window, settings, screens);
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(window.normalGeometry(), QRect(100, 80, 1500, 800));
}

}  // namespace
}  // namespace vantrel::ui
