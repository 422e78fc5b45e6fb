#pragma once
// A frame whose caption has its own font and colour, while the controls in
// it keep the window's font and colours. It draws a plain line on the
// window's background (the style's frame would fill it with a lighter
// colour), and its contents start below the caption as drawn.
#include <QColor>
#include <QFont>
#include <QGroupBox>

namespace vantrel::ui {

class CaptionedFrame : public QGroupBox {
  Q_OBJECT

 public:
  CaptionedFrame(const QString& caption, const QFont& captionFont, const QColor& captionColour, QWidget* parent);

  const QFont& captionFont() const { return captionFont_; }
  // Keeps the caption's room while the caption is empty, so that the
  // contents do not move when one is set.
  void KeepCaptionRoom();
  // The width the caption needs, frame indent included.
  int captionWidth() const;

 protected:
  // The caption's font metrics, so that the style measures the caption as drawn.
  void initStyleOption(QStyleOptionGroupBox* option) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont captionFont_;
  QColor captionColour_;
  bool keepCaptionRoom_ = false;
};

}  // namespace vantrel::ui
