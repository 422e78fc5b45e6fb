#pragma once
// The decoder's icon, drawn from the SVG built into the program.
#include <QIcon>
#include <QPixmap>

namespace vantrel::ui {

// The icon drawn at size x size pixels on a transparent ground; a null
// pixmap if the picture cannot be drawn.
QPixmap ProgramPicture(int size);
// The window icon, drawn at the usual icon sizes.
QIcon ProgramIcon();

}  // namespace vantrel::ui
