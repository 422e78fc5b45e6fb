/*
 * Draws the SVG built into the program onto square transparent pixmaps and gathers them into one
 * icon of several sizes; a size that cannot be drawn is left out.
 */
#include "ui/program_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vantrel::ui {

QPixmap ProgramPicture(int size) {
  QSvgRenderer svg(QStringLiteral(":/vantrel-decoder.svg"));
  if (!svg.isValid() || size <= 0) return {};
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter);
  return picture;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    if (const QPixmap picture = ProgramPicture(size); !picture.isNull()) icon.addPixmap(picture);
  return icon;
}

}  // namespace vantrel::ui
