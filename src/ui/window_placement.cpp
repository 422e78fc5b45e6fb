/*
 * Keeps the main window's placement in QSettings under three keys and restores it on start.
 * ShowWindow reads the saved rectangle and passes it through OnVisibleScreen, which keeps it only
 * when enough of its top edge lies on one of the screens. Otherwise the window is centred on the
 * first screen in the list, so callers must pass the primary screen first, as AvailableScreens
 * does. SaveWindow stores the unmaximised geometry, so a restored maximised window still has its
 * normal size to return to.
 */
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <algorithm>

#include "ui/main_window.h"

namespace vantrel::ui {
namespace {

const char* const kGeometryKey = "window/geometry";
const char* const kMaximisedKey = "window/maximised";
const char* const kSplitterKey = "window/splitter";

// Pixels of the top edge that must lie on a screen for a user to grab it.
constexpr int kGrip = 100;

}  // namespace

QRect Centred(QSize size, const QRect& area) {
  // Shrinks only where the size is larger than the area: 1340 x 690 on a 1280 x 680 area becomes
  // 1280 x 680.
  QRect rect(QPoint(0, 0), size.boundedTo(area.size()));
  rect.moveCenter(area.center());
  return rect;
}

QRect OnVisibleScreen(const QRect& saved, const QList<QRect>& screens) {
  if (screens.isEmpty()) return saved;
  // A one-pixel strip along the window's top edge.
  const QRect topEdge(saved.topLeft(), QSize(saved.width(), 1));
  // A window narrower than kGrip needs its whole width on a screen.
  const int grip = std::min(kGrip, saved.width());
  for (const QRect& screen : screens)
    if (screen.intersected(topEdge).width() >= grip) return saved;
  return Centred(saved.size(), screens.front());
}

QList<QRect> AvailableScreens() {
  QList<QRect> screens;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) screens << primary->availableGeometry();
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) screens << screen->availableGeometry();
  return screens;
}

void ShowWindow(MainWindow& window, const QSettings& settings, const QList<QRect>& screens) {
  const QRect saved = settings.value(kGeometryKey).toRect();
  // A missing key yields a null, invalid rectangle, which marks the first start.
  if (saved.isValid()) {
    window.setGeometry(OnVisibleScreen(saved, screens));
  } else {
    // Never opens smaller than what the window's layout needs.
    const QSize size = kFirstWindowSize.expandedTo(window.minimumSizeHint());
    window.setGeometry(screens.isEmpty() ? QRect(QPoint(0, 0), size) : Centred(size, screens.front()));
  }
  const QByteArray split = settings.value(kSplitterKey).toByteArray();
  if (!split.isEmpty()) window.splitter->restoreState(split);
  // The geometry is set before maximising, so leaving the maximised state returns to the saved
  // rectangle.
  if (settings.value(kMaximisedKey, false).toBool())
    window.showMaximized();
  else
    window.show();
}

void SaveWindow(const MainWindow& window, QSettings& settings) {
  settings.setValue(kGeometryKey,
                    window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry());
  settings.setValue(kMaximisedKey, window.isMaximized());
  settings.setValue(kSplitterKey, window.splitter->saveState());
}

}  // namespace vantrel::ui
