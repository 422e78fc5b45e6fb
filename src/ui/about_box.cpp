/*
 * Builds the modeless "Info" dialog from fixed child widgets, and finds or creates one per owner.
 * The constructor hands twip coordinates to Place for every child, so the dialog's fixed size and
 * all the positions share one unit. InstalledDocFolder supplies the documentation path the box
 * shows. ShowAboutBox brings a visible box among the owner's direct children to the front, or else
 * creates a new one, which deletes itself when closed.
 */
#include "ui/about_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/program_icon.h"
#include "version.h"

namespace vantrel::ui {
namespace {

// The disclaimer paragraph of the ISC licence in LICENSE, word for word.
constexpr const char* kDisclaimer =
    "THE SOFTWARE IS PROVIDED \"AS IS\" AND THE AUTHOR DISCLAIMS ALL WARRANTIES WITH REGARD TO THIS SOFTWARE "
    "INCLUDING ALL IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS. IN NO EVENT SHALL THE AUTHOR BE LIABLE FOR "
    "ANY SPECIAL, DIRECT, INDIRECT, OR CONSEQUENTIAL DAMAGES OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE, "
    "DATA OR PROFITS, WHETHER IN AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER TORTIOUS ACTION, ARISING OUT OF OR IN "
    "CONNECTION WITH THE USE OR PERFORMANCE OF THIS SOFTWARE.";

// Who made the program and where to turn, at (120, top) twips.
struct MakerLine {
  int top;
  const char* text;
};
// The first three tops step by 240 twips. The manual's line at 2160 sits just below the version
// frame, which spans 1440 to 2055.
constexpr MakerLine kMakerLines[] = {
    {600, "The Vantrel telemetry decoder developers"},
    {840, "Free software under the ISC licence"},
    {1080, "Reports: the project's issue tracker"},
    {2160, "Manual: Help > User guide (F1)"},
};
// Below the manual's line: where the installed documentation lies.
constexpr int kDocFolderTop = 2400;

}  // namespace

// Resolves share/doc/vantrel-decoder one level above the executable's folder: /opt/v/bin gives
// /opt/v/share/doc/vantrel-decoder once cleanPath folds the "..". That path is kept only if the
// directory exists; otherwise the relative kDocFolder is returned.
QString InstalledDocFolder() {
  const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" + kDocFolder);
  return QFileInfo(beside).isDir() ? beside : QString(kDocFolder);
}

namespace {

// Returns the placed label so that callers can restyle it further.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
  QLabel* label = MakeLabel(parent, name);
  label->setText(text);
  Place(label, left, top, width, height);
  return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("Info");
  setWindowTitle("Info");
  setWindowIcon(ProgramIcon());
  // Fixed single border: no minimise and no maximise button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Closing frees the dialog, which is why ShowAboutBox only reuses a box that is still visible.
  setAttribute(Qt::WA_DeleteOnClose);
  // Modeless: the main window stays usable while the box is open.
  setModal(false);
  setFont(BodyFont());
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setFixedSize(Px(8205), Px(5160));

  icon = MakeLabel(this, "icon", Qt::AlignCenter);
  Place(icon, 3720, 0, 4500, 3300);
  // The picture is sized from the label's height as Place set it, so Place must run first; a
  // 200-pixel label gets a 150-pixel picture.
  icon->setPixmap(ProgramPicture(icon->height() * 3 / 4));

  title = AddLabel(this, "title", "Vantrel-1 Telemetry Decoder", 120, 120, 5895, 375);
  title->setFont(BoldFont(20));  // 13.5 points, drawn 10% larger as the rest

  for (const MakerLine& line : kMakerLines) AddLabel(this, "maker", line.text, 120, line.top, 3495, 255);
  const QString folder = InstalledDocFolder();
  docFolder = AddLabel(this, "docFolder", "", 120, kDocFolderTop, 3555, 255);
  // Elision needs the width Place gave the label. The middle of a long path is cut, and the
  // tooltip keeps the whole path.
  docFolder->setText(docFolder->fontMetrics().elidedText("Docs: " + folder, Qt::ElideMiddle, docFolder->width()));
  docFolder->setToolTip("the installed documentation: " + folder);
  // Selectable so the path can be copied.
  docFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);

  versionFrame = new QFrame(this);
  versionFrame->setObjectName("versionFrame");
  versionFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
  QPalette framePalette = versionFrame->palette();
  // A plain Box frame draws its border in the WindowText colour, so this makes the border grey.
  framePalette.setColor(QPalette::WindowText, QColor(160, 160, 160));
  versionFrame->setPalette(framePalette);
  Place(versionFrame, 120, 1440, 3375, 615);
  // Centred in the plain box frame, which has no caption row above its border.
  versionLine = AddLabel(versionFrame, "versionLine", QString::fromUtf8(kVersionLine.data(), kVersionLine.size()), 120,
                         180, 3135, 255);
  versionLine->setAlignment(Qt::AlignCenter);
  QPalette versionPalette = versionLine->palette();
  // The label would otherwise inherit the frame's grey WindowText.
  versionPalette.setColor(QPalette::WindowText, Qt::black);
  versionLine->setPalette(versionPalette);

  disclaimer = AddLabel(this, "disclaimer", kDisclaimer, 120, 3360, 7935, 1215);
  disclaimer->setWordWrap(true);
  disclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont small("Arial");
  small.setStyleHint(QFont::SansSerif);
  // A pixel size keeps the disclaimer at 11 pixels whatever the screen's DPI.
  small.setPixelSize(11);  // 8.25 points
  disclaimer->setFont(small);
  QPalette grey = disclaimer->palette();
  grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
  disclaimer->setPalette(grey);

  okButton = new QPushButton("OK", this);
  okButton->setObjectName("okButton");
  // Enter presses OK.
  okButton->setDefault(true);
  Place(okButton, 6915, 4680, 1170, 360);
  // Because of WA_DeleteOnClose, closing also deletes the dialog.
  connect(okButton, &QPushButton::clicked, this, &QWidget::close);
}

AboutBox* ShowAboutBox(QWidget* owner) {
  AboutBox* box = nullptr;
  // With no owner there is nothing to search, so a new parentless box is always created.
  if (owner)
    for (AboutBox* open : owner->findChildren<AboutBox*>(QString(), Qt::FindDirectChildrenOnly))
      if (open->isVisible()) box = open;  // a closed one is on its way out
  if (!box) box = new AboutBox(owner);
  box->show();
  // Raising and activating brings a reused box in front of the owner as well.
  box->raise();
  box->activateWindow();
  return box;
}

}  // namespace vantrel::ui
