// The about box: one at a time, modeless, the version line and the licence's
// disclaimer, closed by OK.
#include "ui/about_box.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "version.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class AboutBoxTest : public WindowTest {
 protected:
  std::vector<AboutBox*> OpenBoxes() const {
    std::vector<AboutBox*> open;
    for (AboutBox* box : window.findChildren<AboutBox*>())
      if (box->isVisible()) open.push_back(box);
    return open;
  }
};

QString Words(QString text) { return text.replace(QRegularExpression("\\s+"), " ").trimmed(); }

TEST_F(AboutBoxTest, TwoClicksShowOneBox) {
  Start();
  window.show();
  window.aboutAction->trigger();
  window.aboutAction->trigger();
  const std::vector<AboutBox*> open = OpenBoxes();
  ASSERT_EQ(open.size(), 1u);
  const AboutBox& box = *open[0];
  EXPECT_EQ(box.windowTitle(), "Info");
  EXPECT_FALSE(box.isModal());
  EXPECT_EQ(box.minimumSize(), box.maximumSize());  // fixed size
  EXPECT_EQ(box.title->text(), "Vantrel-1 Telemetry Decoder");
  EXPECT_EQ(box.versionLine->text().toStdString(), kVersionLine);
  EXPECT_TRUE(box.versionLine->text().contains(
      QRegularExpression("^Version \\d+\\.\\d+\\.\\d+    \\(\\d{1,2} [A-Z][a-z]+ \\d{4}\\)$")));
  EXPECT_FALSE(box.icon->pixmap().isNull());
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_TRUE(window.isEnabled());  // the main window stays usable

  // The disclaimer is the licence's, word for word.
  const std::string license = vantrel::test::ReadFile(std::filesystem::path(VANTREL_SOURCE_DIR) / "LICENSE");
  const QString licence = Words(QString::fromStdString(license));
  const QString disclaimer = Words(box.disclaimer->text());
  EXPECT_TRUE(disclaimer.startsWith("THE SOFTWARE IS PROVIDED \"AS IS\""));
  EXPECT_TRUE(licence.endsWith(disclaimer)) << disclaimer.toStdString();
  EXPECT_LE(box.disclaimer->heightForWidth(box.disclaimer->width()),
            box.disclaimer->height());  // none of it is cut off

  // OK closes it; the next Info opens a new one.
  ASSERT_NE(box.okButton, nullptr);
  EXPECT_EQ(box.okButton->text(), "OK");
  EXPECT_TRUE(box.rect().contains(box.okButton->geometry()));
  EXPECT_FALSE(box.okButton->geometry().intersects(box.disclaimer->geometry()));
  open[0]->okButton->click();
  EXPECT_TRUE(OpenBoxes().empty());
  window.aboutAction->trigger();
  EXPECT_EQ(OpenBoxes().size(), 1u);
}

}  // namespace
}  // namespace vantrel::ui::test
