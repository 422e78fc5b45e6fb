#pragma once
// The window's fonts and the makers of its simple controls.
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QString>

#include "state/view_state.h"

class QFontMetrics;
class QLabel;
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
// Makes box such a box.
void SetUpBorderlessBox(QLineEdit* box, const char* name, Qt::Alignment align);
// A chart of the window, tool tip "graphical value" where no row is under
// the pointer.
ChartView* MakeChart(QWidget* parent, const char* name);

// The text with the middle of its folders left out ("/home/op/…/passes/")
// until it fits width pixels: the file names and the words around them stay
// whole. A folder is what lies between a path's first slash (at the start or
// after a space) and its last one. Returned as it is when it fits, and at its
// shortest when nothing makes it fit.
QString ElideFolders(const QString& text, const QFontMetrics& metrics, int width);

// The status line: a borderless read-only box that shows its text with
// shortened folders where it is too long for the box, at every size of the
// window; the tool tip holds the whole text.
class StatusLine : public QLineEdit {
 public:
  explicit StatusLine(QWidget* parent);
  void SetFullText(const QString& text);
  const QString& fullText() const { return full_; }
  // Pixels of the box that its text may fill.
  int textRoom() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Fit();
  QString full_;
};

}  // namespace vantrel::ui
