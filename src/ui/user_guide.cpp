/*
 * Provides the Help menu's windows and the helpers that open them. GuideBrowser shows guide pages
 * from the program's resources, shrinks wide pictures and decides where each clicked link goes.
 * UserGuide wraps that browser with Back, Window guide and Close buttons. WindowShortcuts walks a
 * window's menu bars, its own actions and its QShortcut objects into entries, which ShortcutList
 * shows in a read-only table. SetUpHelpWindow makes each window a modeless top-level window that
 * is deleted when closed, and ShowOne brings a visible direct child of the owner to the front
 * instead of opening a second one.
 */
#include "ui/user_guide.h"

#include <QAction>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <utility>

#include "ui/program_icon.h"

namespace vantrel::ui {
namespace {

// The menu path of an entry: "File > Recent files > Clear list".
void CollectShortcuts(const QList<QAction*>& actions, const QString& path, std::vector<ShortcutEntry>& out) {
  for (const QAction* action : actions) {
    if (action->isSeparator()) continue;
    // Drops the mnemonic markers, so "&Open" is listed as "Open".
    const QString caption = QString(action->text()).remove('&');
    const QString here = path.isEmpty() ? caption : path + " > " + caption;
    // An action can carry several shortcuts, and each non-empty one becomes its own entry with the
    // same path.
    for (const QKeySequence& keys : action->shortcuts())
      if (!keys.isEmpty()) out.push_back({keys.toString(QKeySequence::NativeText), here});
    // Descends into submenus depth-first, so entries come out in menu order with the path extended
    // at each level.
    if (action->menu()) CollectShortcuts(action->menu()->actions(), here, out);
  }
}

// The one visible window of type T that owner holds, or a new one.
template <typename T, typename... Args>
T* ShowOne(QWidget* owner, Args&&... args) {
  T* window = nullptr;
  if (owner)
    for (T* open : owner->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly))
      if (open->isVisible()) window = open;  // a closed one is on its way out
  // The owner is passed last as the parent, so T's constructor must take it after the forwarded
  // arguments. Being a direct child is what lets the next call find this window. With a null
  // owner, nothing is searched and an unparented window is made.
  if (!window) window = new T(std::forward<Args>(args)..., owner);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

// A modeless window of the Help menu with the program's icon, deleted when closed.
void SetUpHelpWindow(QDialog& window, const char* name, const QString& title) {
  window.setObjectName(name);
  window.setWindowTitle(title);
  window.setWindowIcon(ProgramIcon());
  window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  // A closed window is deleted, so the next request builds a fresh one, and ShowOne skips one that
  // is hidden but not yet deleted.
  window.setAttribute(Qt::WA_DeleteOnClose);
  window.setModal(false);
}

}  // namespace

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName("guideBrowser");
  // Without this, QTextBrowser would navigate by itself; instead, anchorClicked reaches Follow
  // only.
  setOpenLinks(false);  // Follow decides where a link goes
  connect(this, &QTextBrowser::anchorClicked, this, &GuideBrowser::Follow);
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name) {
  // Resources come back either as a QImage or as raw bytes, so both forms are tried below.
  const QVariant loaded = QTextBrowser::loadResource(type, name);
  if (type != QTextDocument::ImageResource) return loaded;
  QImage picture = loaded.value<QImage>();
  if (picture.isNull()) picture.loadFromData(loaded.toByteArray());
  // Non-pictures, undecodable data and pictures up to pictureWidth are returned as loaded.
  if (picture.isNull() || picture.width() <= pictureWidth) return loaded;
  // Keeps the aspect ratio: a 1800 x 1000 picture becomes 900 x 500.
  return picture.scaledToWidth(pictureWidth, Qt::SmoothTransformation);
}

void GuideBrowser::Follow(const QUrl& link) {
  // Relative links resolve against the shown page, so "other.md#x" on qrc:/docs/window.md becomes
  // qrc:/docs/other.md#x.
  const QUrl target = source().resolved(link);
  if (target.scheme() == "qrc") {
    // Another page of the guide; a link within the page only moves to its anchor.
    if (target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
      if (target.hasFragment()) scrollToAnchor(target.fragment());
      return;
    }
    // ':' plus the path is the resource file name; a link to a missing page is ignored and the
    // current page stays.
    if (QFile::exists(':' + target.path())) setSource(target);
    return;
  }
  // Links with any other scheme do nothing.
  if (target.scheme() == "http" || target.scheme() == "https" || target.scheme() == "mailto")
    QDesktopServices::openUrl(target);
}

UserGuide::UserGuide(QWidget* parent) : QDialog(parent) {
  SetUpHelpWindow(*this, "userGuide", "User guide - Vantrel telemetry decoder");
  auto* layout = new QVBoxLayout(this);
  browser = new GuideBrowser(this);
  layout->addWidget(browser, 1);
  auto* buttons = new QHBoxLayout;
  backButton = new QPushButton("&Back", this);
  contentsButton = new QPushButton("&Window guide", this);
  closeButton = new QPushButton("&Close", this);
  buttons->addWidget(backButton);
  buttons->addWidget(contentsButton);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);
  // There is no history before the first page, so Back starts disabled and then follows
  // backwardAvailable.
  backButton->setEnabled(false);
  connect(browser, &QTextBrowser::backwardAvailable, backButton, &QWidget::setEnabled);
  connect(backButton, &QPushButton::clicked, browser, &QTextBrowser::backward);
  // setSource adds to the history, so Back returns from the window guide to the page shown before.
  connect(contentsButton, &QPushButton::clicked, this, [this] { browser->setSource(QUrl(kUserGuidePage)); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  browser->setSource(QUrl(kUserGuidePage));
  resize(980, 700);
}

std::vector<ShortcutEntry> WindowShortcuts(const QWidget& window) {
  std::vector<ShortcutEntry> entries;
  // Only menu bars that are direct children are read, and each bar's top-level menus start the
  // paths.
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
    CollectShortcuts(bar->actions(), QString(), entries);
  CollectShortcuts(window.actions(), QString(), entries);  // actions of the window outside its menus
  // This search is recursive, so shortcuts anywhere inside the window are listed, after all menu
  // and window actions.
  for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
    if (!shortcut->key().isEmpty())
      entries.push_back({shortcut->key().toString(QKeySequence::NativeText),
                         shortcut->whatsThis().isEmpty() ? shortcut->objectName() : shortcut->whatsThis()});
  return entries;
}

ShortcutList::ShortcutList(const QWidget& window, QWidget* parent) : QDialog(parent) {
  SetUpHelpWindow(*this, "shortcutList", "Keyboard shortcuts");
  auto* layout = new QVBoxLayout(this);
  const std::vector<ShortcutEntry> entries = WindowShortcuts(window);
  table = new QTableWidget(static_cast<int>(entries.size()), 2, this);
  table->setObjectName("shortcutTable");
  table->setHorizontalHeaderLabels({"Keys", "Command"});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
    table->setItem(row, 0, new QTableWidgetItem(entries[static_cast<std::size_t>(row)].keys));
    table->setItem(row, 1, new QTableWidgetItem(entries[static_cast<std::size_t>(row)].command));
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(table, 1);
  auto* note = new QLabel(
      "Alt and the underlined letter of a menu opens it; the underlined letter of an entry "
      "then chooses that entry.",
      this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QHBoxLayout;
  closeButton = new QPushButton("&Close", this);
  // Enter closes the list.
  closeButton->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  resize(520, 420);
}

UserGuide* ShowUserGuide(QWidget* owner) { return ShowOne<UserGuide>(owner); }

ShortcutList* ShowShortcutList(QWidget* owner) {
  // The list needs a window to read its shortcuts from, so a null owner opens nothing, unlike
  // ShowUserGuide.
  if (!owner) return nullptr;
  // The owner is both the window whose shortcuts are read and the list's parent.
  return ShowOne<ShortcutList>(owner, *owner);
}

}  // namespace vantrel::ui
