#pragma once
// The window's fonts and the makers of its simple controls.
#include <QColor>
#include <QFont>
#include <QString>

#include "state/view_state.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace vantrel::ui {

class ChartView;

// Fonts in pixels, so that they match the placement whatever the screen's
// dpi setting.
QFont BodyFont();                    // labels, value boxes, buttons
QFont BoldFont(int pixelSize = 11);  // frame captions, chart captions, time text
QFont MessageFont();                 // the fitter messages

QColor ToQColor(Rgb c);

QLabel* MakeLabel(QWidget* parent, const QString& name, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A horizontal selector, minimum 1, value 1; the keys page as a reader
// expects: Left and Page Up back, Right and Page Down forward, Home and End.
QScrollBar* MakeScrollBar(QWidget* parent, const char* name);
// A read-only single-line box without border, as the status line and the counter.
QLineEdit* MakeBorderlessBox(QWidget* parent, const char* name, Qt::Alignment align);
// A chart of the window, tool tip "graphical value" until it shows values.
ChartView* MakeChart(QWidget* parent, const char* name);

}  // namespace vantrel::ui
