#pragma once
// Where the main window opens, and what it keeps for the next start: its
// place and size (while not maximised), whether it was maximised, and the
// split between the tabs and the history chart.
#include <QList>
#include <QRect>
#include <QSize>

class QSettings;

namespace vantrel::ui {

class MainWindow;

// The size the window opens at the first time, menu bar included: it fits a
// 1366 x 768 screen with the window's frame and a panel.
inline constexpr QSize kFirstWindowSize{1340, 690};

// size centred on the area, shrunk to the area where it is larger.
QRect Centred(QSize size, const QRect& area);

// The window's saved rectangle (without its frame) on the screens' available
// areas, the primary one first: kept where its top edge, by which a user
// drags it, lies on a screen; otherwise centred on the primary screen, shrunk
// to it where larger.
QRect OnVisibleScreen(const QRect& saved, const QList<QRect>& screens);

// The available areas of the screens now attached, the primary one first.
QList<QRect> AvailableScreens();

// Places the window as it was closed, or centred the first time, sets the
// split it had, and shows it (maximised when it was).
void ShowWindow(MainWindow& window, const QSettings& settings, const QList<QRect>& screens);
// Keeps the window's place, size, maximised state and split.
void SaveWindow(const MainWindow& window, QSettings& settings);

}  // namespace vantrel::ui
