#pragma once
// Measures and colours shared by the builders of the main window: its own
// parts (main_window.cpp) and its tabs (main_window_tabs.cpp).
#include <QColor>

namespace vantrel::ui {

// Captions of the frames of the real-time tab and the status strip.
inline const QColor kFrameCaptionGrey(128, 128, 128);
// Pixels around and between the window's parts.
inline constexpr int kMargin = 6;
inline constexpr int kSpacing = 4;
// Width of the scroll bars and the day list in the bottom row and under the
// orbit-data charts.
inline constexpr int kSelectorWidth = 98;

}  // namespace vantrel::ui
