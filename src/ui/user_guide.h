#pragma once
// The Help menu's windows: the user guide, the window guide docs/window.md
// built into the program and drawn from its Markdown (no browser needed),
// and the list of the window's keyboard shortcuts, read from its actions.
#include <QDialog>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <vector>

class QPushButton;
class QTableWidget;

namespace vantrel::ui {

// The guide's first page and the folder of the pages it links to, built into
// the program as resources.
inline constexpr const char* kUserGuidePage = "qrc:/docs/window.md";

// Draws the guide's Markdown pages; pictures wider than the page are drawn
// to its width, so that the text beside them needs no sideways scrolling.
class GuideBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit GuideBrowser(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
  // Follows a link: a page of the guide opens here, another address in the
  // desktop's handler where there is one.
  void Follow(const QUrl& link);

  int pictureWidth = 900;  // the widest picture drawn, in pixels
};

// Q_OBJECT: each of these windows is found among its owner's children by its
// own type, not as any dialog.
class UserGuide : public QDialog {
  Q_OBJECT
 public:
  explicit UserGuide(QWidget* parent = nullptr);

  GuideBrowser* browser = nullptr;
  QPushButton* backButton = nullptr;      // the page shown before
  QPushButton* contentsButton = nullptr;  // the window guide again
  QPushButton* closeButton = nullptr;
};

// A keyboard shortcut of the window and the command it gives.
struct ShortcutEntry {
  QString keys;     // "Ctrl+O", as the menus show it
  QString command;  // "File > Open Binary File"
};

// Every shortcut of window's menus and of its own actions, in menu order;
// entries without a shortcut are left out.
std::vector<ShortcutEntry> WindowShortcuts(const QWidget& window);

class ShortcutList : public QDialog {
  Q_OBJECT
 public:
  explicit ShortcutList(const QWidget& window, QWidget* parent = nullptr);

  QTableWidget* table = nullptr;  // keys, command
  QPushButton* closeButton = nullptr;
};

// Shows owner's user guide or shortcut list: a new one when none is open,
// else the open one comes to the front.
UserGuide* ShowUserGuide(QWidget* owner);
ShortcutList* ShowShortcutList(QWidget* owner);

}  // namespace vantrel::ui
