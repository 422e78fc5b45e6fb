// The Qt host's conversions: dialog filters, regional forms, chosen files.
#include "ui/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

namespace vantrel::ui {
namespace {

// Each case pairs a pipe-separated filter of descriptions and patterns with the Qt form: pattern
// fields drop out, descriptions are joined by ";;" and "*.*" inside them becomes "*". In the last
// case the description has no parentheses, so its patterns are added after it with the semicolons
// turned into spaces: "Pictures|*.bmp;*.png" gives "Pictures (*.bmp *.png)".
TEST(QtHost, FiltersBecomeQtFilters) {
  struct Case {
    const char* filter;
    const char* expected;
  };
  const Case cases[] = {
      {"Bin Files (*.vantrelbin)|*.vantrelbin|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
       "Bin Files (*.vantrelbin);;Text Files (*.txt);;All Files (*)"},
      {"Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
       "Log Files (*.log);;Text Files (*.txt);;All Files (*)"},
      {"CSV Files (*.csv)|*.csv|All Files (*.*)|*.*", "CSV Files (*.csv);;All Files (*)"},
      {"Pictures|*.bmp;*.png", "Pictures (*.bmp *.png)"},
  };
  for (const Case& c : cases) EXPECT_EQ(QtFileFilter(c.filter).toStdString(), c.expected);
}

// Restores the system locale as the default when each test ends, so the German or US default set
// by a test does not carry into later tests, even after a failed expectation.
class LocaleTest : public ::testing::Test {
 protected:
  ~LocaleTest() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(LocaleTest, TimeOfDayHasNoZoneAndDecimalPointIsRegional) {
  QtHost host;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // In German form the time of day is zero-padded and uses 24 hours.
  EXPECT_EQ(host.FormatTimeOfDay(7, 5, 9), "07:05:09");
  EXPECT_EQ(host.DecimalSeparator(), ",");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const std::string us = host.FormatTimeOfDay(13, 5, 9);
  // rfind with position 0 only tests the prefix. Hour 13 in the US form must begin "1:05:09", a
  // 12-hour clock without a leading zero.
  EXPECT_EQ(us.rfind("1:05:09", 0), 0u) << us;
  // find_first_of checks single characters, so no 't', 'U', 'T' or 'C' may appear. A zone name or
  // its format letter would break this, while "PM" would not.
  EXPECT_EQ(us.find_first_of("tUTC"), std::string::npos) << us;
  EXPECT_EQ(host.DecimalSeparator(), ".");
}

TEST(QtHost, LongTimeFormatDropsOnlyTheZone) {
  QLocale locale(QLocale::German, QLocale::Germany);
  // The zone letter 't' is removed from the locale's long format, but its seconds field "ss"
  // stays.
  EXPECT_FALSE(LongTimeFormat(locale).contains('t'));
  EXPECT_TRUE(LongTimeFormat(locale).contains("ss"));
}

TEST(QtHost, ChosenFilesComeBackAsPathsAndSetTheNextFolder) {
  QtHost host;
  QString seenFilter;
  // Stands in for the dialog so that no window opens. It records the filter it gets, already in Qt
  // form, and returns its paths in an order that is not sorted.
  host.fileDialog = [&](const QString& filter, const QString&) -> std::optional<QStringList> {
    seenFilter = filter;
    return QStringList{"/data/pass b.vantrelbin", "/data/pass a.vantrelbin"};
  };
  const auto chosen = host.ChooseFiles("CSV Files (*.csv)|*.csv");
  ASSERT_TRUE(chosen);
  // The paths come back in the dialog's order, unchanged.
  EXPECT_EQ(*chosen, (std::vector<std::string>{"/data/pass b.vantrelbin", "/data/pass a.vantrelbin"}));
  EXPECT_EQ(seenFilter, "CSV Files (*.csv)");
  EXPECT_EQ(host.dialogFolder, "/data");

  // A cancelled dialog (nullopt) gives an empty result and leaves dialogFolder at the last folder
  // chosen.
  host.fileDialog = [](const QString&, const QString&) -> std::optional<QStringList> { return std::nullopt; };
  EXPECT_FALSE(host.ChooseFiles("CSV Files (*.csv)|*.csv"));
  EXPECT_EQ(host.dialogFolder, "/data");
}

// A message stands centred over the window, whose state it shows first.
TEST(QtHost, MessageBoxIsCentredOverTheWindow) {
  QWidget window;
  window.setGeometry(150, 120, 900, 600);
  window.show();
  QtHost host;
  host.SetWindow(&window);
  int renders = 0;
  host.render = [&renders] { ++renders; };
  const QWidget* parent = nullptr;
  QPoint centre;
  // ShowMessage blocks in the box's modal loop. The zero-delay timer fires inside that loop, notes
  // the box's parent and centre, then clicks Ok so the call returns. If no modal QMessageBox is
  // active, nothing is recorded and the expectations below fail.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    parent = box->parentWidget();
    centre = box->geometry().center();
    box->button(QMessageBox::Ok)->click();
  });
  host.ShowMessage("conf.ini could not be read to its end", "VANTrel-1 Telemetry Decoder", MessageIcon::None);
  EXPECT_EQ(parent, &window);
  // The box's centre may lie at most 30 pixels, as a Manhattan distance, from the window's centre.
  EXPECT_LE((centre - window.geometry().center()).manhattanLength(), 30);
  // render runs exactly once per message, before the box appears.
  EXPECT_EQ(renders, 1);
}

// The question before a file of another program is replaced: Yes and No,
// with No the default and the answer of Escape; it too shows the state first.
TEST(QtHost, QuestionDefaultsToNo) {
  QWidget window;
  window.show();
  QtHost host;
  host.SetWindow(&window);
  int renders = 0;
  host.render = [&renders] { ++renders; };
  bool seen = false;
  // Same timer pattern as the message test. It checks for exactly Yes and No, with No as both
  // default and escape button, then clicks Yes so AskYesNo returns true.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = box->standardButtons() == (QMessageBox::Yes | QMessageBox::No) &&
           box->defaultButton() == box->button(QMessageBox::No) && box->escapeButton() == box->button(QMessageBox::No);
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(host.AskYesNo("pass.csv may be a recording. Replace it?", "Replace"));
  EXPECT_TRUE(seen);
  EXPECT_EQ(renders, 1);
}

}  // namespace
}  // namespace vantrel::ui
