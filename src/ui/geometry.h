#pragma once
// Placement of the about box's controls. Positions are written in twips (15
// to a pixel at 96 dpi) and drawn 10% larger than that, so that the texts fit
// in the fonts of a stock desktop. The main window is laid out by layouts.
#include <QRect>
#include <QWidget>
#include <cmath>

namespace vantrel::ui {

inline constexpr double kScale = 1.1;

// Twips to pixels of this window.
inline int Px(int twips) { return static_cast<int>(std::lround(twips * kScale / 15.0)); }

// A control's rectangle from left, top, width and height in twips. Edges are
// rounded, not sizes, so that rows and columns stay aligned.
inline QRect TwipRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(left + width) - Px(left), Px(top + height) - Px(top));
}

inline void Place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(TwipRect(left, top, width, height));
}

}  // namespace vantrel::ui
