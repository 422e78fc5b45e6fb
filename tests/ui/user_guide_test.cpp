// The Help menu: F1 shows the window guide in the program, the shortcut list
// is read from the menus, the about box names the installed documentation,
// and vantrel-decoder's synopsis and manual page agree with its --help.
#include "ui/user_guide.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "docs_support.h"
#include "ui/about_box.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class UserGuideTest : public WindowTest {
 protected:
  template <typename T>
  std::vector<T*> Open() const {
    std::vector<T*> open;
    for (T* shown : window.findChildren<T*>())
      if (shown->isVisible()) open.push_back(shown);
    return open;
  }
};

TEST_F(UserGuideTest, F1ShowsTheWindowGuideFromTheProgramItself) {
  Start();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F1);
  std::vector<UserGuide*> guides = Open<UserGuide>();
  ASSERT_EQ(guides.size(), 1u);
  UserGuide& guide = *guides[0];
  EXPECT_FALSE(guide.isModal());
  EXPECT_TRUE(window.isEnabled());
  // docs/window.md, drawn from its Markdown: headings, no Markdown marks.
  EXPECT_EQ(guide.browser->source(), QUrl(kUserGuidePage));
  const QString text = guide.browser->toPlainText();
  EXPECT_TRUE(text.startsWith("The window")) << text.left(80).toStdString();
  EXPECT_TRUE(text.contains("Reading a pass from the history chart"));
  EXPECT_FALSE(text.contains("## "));
  // Its pictures are there, no wider than the page's pictures are drawn.
  const QImage image =
      guide.browser->loadResource(QTextDocument::ImageResource, QUrl("window-1366.png")).value<QImage>();
  EXPECT_FALSE(image.isNull());
  EXPECT_LE(image.width(), guide.browser->pictureWidth);

  // A link to another page of the manual opens it here; Back returns.
  guide.browser->Follow(QUrl("cli.md"));
  EXPECT_EQ(guide.browser->source(), QUrl("qrc:/docs/cli.md"));
  EXPECT_TRUE(guide.browser->toPlainText().startsWith("Command lines"));
  EXPECT_TRUE(guide.backButton->isEnabled());
  guide.backButton->click();
  EXPECT_EQ(guide.browser->source(), QUrl(kUserGuidePage));
  guide.browser->Follow(QUrl("no-such-page.md"));  // a page that is not there is left alone
  EXPECT_EQ(guide.browser->source(), QUrl(kUserGuidePage));

  // F1 again brings the same guide to the front.
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(Open<UserGuide>().size(), 1u);
  guide.closeButton->click();
  EXPECT_TRUE(Open<UserGuide>().empty());
}

// Every page the guide can reach is built into the program, and so is every
// picture those pages show.
TEST_F(UserGuideTest, EveryPageOfTheManualIsBuiltIn) {
  for (const char* page : {"window.md", "cli.md", "formats.md", "following.md", "pass-quality.md"}) {
    GuideBrowser browser;
    browser.setSource(QUrl(QString("qrc:/docs/") + page));
    EXPECT_FALSE(browser.toPlainText().isEmpty()) << page;
    EXPECT_FALSE(browser.toPlainText().contains("<!--")) << page;  // the synopses' marks stay hidden
    const QTextDocument& document = *browser.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
          const QString name = it.fragment().charFormat().toImageFormat().name();
          EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl(name)).isNull())
              << page << ": " << name.toStdString();
        }
  }
}

// The list holds every shortcut of the menus, with the menu path of its entry.
TEST_F(UserGuideTest, ShortcutListIsReadFromTheMenus) {
  Start();
  window.shortcutsAction->trigger();
  std::vector<ShortcutList*> lists = Open<ShortcutList>();
  ASSERT_EQ(lists.size(), 1u);
  const QTableWidget& table = *lists[0]->table;
  std::vector<std::pair<QString, QString>> rows;
  for (int row = 0; row < table.rowCount(); ++row)
    rows.emplace_back(table.item(row, 0)->text(), table.item(row, 1)->text());

  std::size_t withShortcut = 0;
  for (QAction* menu : window.menuBar()->actions()) {
    if (!menu->menu()) continue;
    for (QAction* entry : menu->menu()->actions()) {
      if (entry->shortcut().isEmpty()) continue;
      ++withShortcut;
      const QString command = QString(menu->text()).remove('&') + " > " + QString(entry->text()).remove('&');
      const std::pair<QString, QString> expected(entry->shortcut().toString(QKeySequence::NativeText), command);
      EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << command.toStdString();
    }
  }
  // Actions of the window outside its menus (finding in the fitter messages) are listed too.
  for (QAction* action : window.actions())
    if (!action->shortcut().isEmpty()) ++withShortcut;
  EXPECT_EQ(rows.size(), withShortcut);
  const std::pair<QString, QString> guide("F1", "Help > User guide...");
  EXPECT_NE(std::find(rows.begin(), rows.end(), guide), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), std::pair<QString, QString>("Ctrl+O", "File > Open Binary File")),
            rows.end());

  // One list at a time; a new shortcut of a menu shows in the next list.
  window.shortcutsAction->trigger();
  EXPECT_EQ(Open<ShortcutList>().size(), 1u);
  lists[0]->closeButton->click();
  window.validOnlyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
  const std::vector<ShortcutEntry> entries = WindowShortcuts(window);
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const ShortcutEntry& e) {
    return e.keys == "Ctrl+9" && e.command == "Graph > Show only valid data";
  }));
}

// Help > About shows the about box of Info, which names the manual and the
// installed documentation's folder; the guide and the shortcut list stay
// open beside it.
TEST_F(UserGuideTest, AboutNamesTheInstalledDocumentation) {
  Start();
  // Each window of the Help menu stands beside the others: one of each.
  window.userGuideAction->trigger();
  window.shortcutsAction->trigger();
  window.helpAboutAction->trigger();
  window.aboutAction->trigger();
  window.userGuideAction->trigger();
  EXPECT_EQ(Open<UserGuide>().size(), 1u);
  EXPECT_EQ(Open<ShortcutList>().size(), 1u);
  std::vector<AboutBox*> boxes = Open<AboutBox>();
  ASSERT_EQ(boxes.size(), 1u);
  QStringList texts;
  for (const QLabel* label : boxes[0]->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Manual: Help > User guide (F1)")) << texts.join(" | ").toStdString();
  EXPECT_FALSE(texts.join(" ").contains("README"));
  ASSERT_NE(boxes[0]->docFolder, nullptr);
  EXPECT_EQ(boxes[0]->docFolder->text(), "Docs: share/doc/vantrel-decoder");
  EXPECT_TRUE(boxes[0]->docFolder->toolTip().endsWith("share/doc/vantrel-decoder"));
  EXPECT_TRUE(boxes[0]->rect().contains(boxes[0]->docFolder->geometry()));
  EXPECT_EQ(InstalledDocFolder(), kDocFolder);  // the test program runs from no installation
}

TEST(Manual, DecoderSynopsisAndOptionsAreThoseOfItsHelp) {
  vantrel::test::ExpectDocsMatchHelp("vantrel-decoder", VANTREL_DECODER_BIN, /*hasManPage=*/true);
}

}  // namespace
}  // namespace vantrel::ui::test
