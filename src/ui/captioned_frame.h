#pragma once
// A frame whose caption has its own font and colour, while the controls in
// it keep the window's font and colours.
#include <QColor>
#include <QFont>
#include <QGroupBox>

namespace vantrel::ui {

class CaptionedFrame : public QGroupBox {
  Q_OBJECT

 public:
  CaptionedFrame(const QString& caption, const QFont& captionFont, const QColor& captionColour, QWidget* parent);

  const QFont& captionFont() const { return captionFont_; }
  // The width the caption needs, frame indent included.
  int captionWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont captionFont_;
  QColor captionColour_;
};

}  // namespace vantrel::ui
