// Start-up: conf.ini through the command layer, the message box through the
// host, and every text of the window readable in full.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include "ui/captioned_frame.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

// Adds nothing to WindowTest. Tests call Start with the conf.ini text, or nullopt for no file, or
// run cmd::StartUp on a window already made.
class StartupTest : public WindowTest {};

TEST_F(StartupTest, ShippedConfIniStartsWithoutMessage) {
  // Read in binary so the shipped file's line ends reach Start unchanged.
  std::ifstream shipped(std::filesystem::path(VANTREL_SOURCE_DIR) / "resources/conf.ini", std::ios::binary);
  ASSERT_TRUE(shipped);
  Start(std::string(std::istreambuf_iterator<char>(shipped), {}));
  // gtest streams the message only on failure, so front() is called only when messages is not
  // empty.
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_FALSE(window.screenshotButton->isHidden());
  EXPECT_EQ(window.rows[0].channelLabel->text(), "Solar voltage X");
  EXPECT_EQ(window.rows[0].unitLabel->text(), "mV");
}

TEST_F(StartupTest, MissingConfIniShowsOneMessageAndStartsAnyway) {
  Start(std::nullopt);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title, "VANTrel-1 Telemetry Decoder");
  EXPECT_FALSE(window.screenshotButton->isHidden());
  // Without conf.ini the channel labels still come from built-in texts.
  EXPECT_EQ(window.rows[16].channelLabel->text(), "Sun Sensor X+");
}

TEST_F(StartupTest, ScreenshotKeyShowsOrHidesTheButton) {
  struct Case {
    const char* text;
    bool visible;
  };
  // Key and value match in any letter case, with spaces around '='. A value with more words after
  // "YES" does not count as yes, so the button is hidden. Each case rewrites conf.ini and runs
  // StartUp again on the same window.
  for (const Case& c : {Case{"screenshot = yes\r\n", true}, Case{"SCREENSHOT=NO\r\n", false},
                        Case{"SCREENSHOT = YES please\r\n", false}}) {
    std::ofstream(dir / "conf.ini", std::ios::binary) << c.text;
    binding.Run(cmd::StartUp);
    EXPECT_EQ(!window.screenshotButton->isHidden(), c.visible) << c.text;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(StartupTest, LineWithoutEqualsSignShowsTheMessage) {
  // The indented comment line has no '=', so it gives the one message and reading stops there.
  // SCREENSHOT=NO before it stays in force, and the YES after it is never read.
  Start(std::string("SCREENSHOT=NO\r\n # indented\r\nSCREENSHOT=YES\r\n"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(window.screenshotButton->isHidden());  // the line before stays in force, the one after is not read
}

// The room a borderless or framed line edit leaves for its text.
int TextRoom(const QLineEdit* box) {
  // A frameless box has no frame width. Example: width 100, frame 1 and no margins leave 100 - 2 -
  // 0 - 4 = 94 pixels.
  const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
  const QMargins margins = box->textMargins();
  return box->width() - 2 * frame - margins.left() - margins.right() - 4;  // 2 pixels each side inside
}

// At the smallest size the window is made for, on every tab.
TEST_F(StartupTest, NoTextIsClipped) {
  Start();
  // 1340 by 690 is the smallest size checked. The longest channel caption is set next so that its
  // width is tested too.
  window.resize(1340, 690);
  window.show();
  window.historyChartCaption->setTitle("Solar panel temp X+ (C)");  // the longest caption of a channel
  for (int tab = 0; tab < window.tabs->count(); ++tab) {
    window.tabs->setCurrentIndex(tab);
    // Events are processed after each tab switch so layouts settle before sizes are read. Empty
    // and hidden labels are skipped.
    QCoreApplication::processEvents();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
      if (label->text().isEmpty() || !label->isVisible()) continue;
      EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
      // A label may be up to 2 pixels shorter than its size hint.
      EXPECT_LE(label->sizeHint().height(), label->height() + 2) << label->objectName().toStdString();
    }
    for (const CaptionedFrame* frame : window.findChildren<CaptionedFrame*>())
      if (frame->isVisible()) {
        EXPECT_LE(frame->captionWidth(), frame->width()) << frame->objectName().toStdString();
      }
  }
  window.tabs->setCurrentIndex(0);
  EXPECT_LE(window.chartBars->sizeHint().width(), window.chartBars->width());
  const QTabBar* tabs = window.tabs->tabBar();
  for (int i = 0; i < tabs->count(); ++i) {
    // Each tab must be wider than its text and end inside the tab widget.
    EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
    EXPECT_LE(tabs->tabRect(i).right(), window.tabs->width());
  }

  // The widest texts the window shows in its boxes and labels.
  const QFontMetrics body(window.rows[14].valueBox->font());
  // Rows without a value box are skipped. Every box must fit "Watchdog" at the body font of row
  // 14.
  for (const ChannelRow& row : window.rows) {
    if (row.valueBox) {
      EXPECT_LE(body.horizontalAdvance("Watchdog"), TextRoom(row.valueBox)) << row.valueBox->objectName().toStdString();
    }
  }
  // Worst cases: a counter at 50000 of 50000 frames, and a full date and time.
  EXPECT_LE(body.horizontalAdvance("#50000 / 50000"), TextRoom(window.frameCounter));
  EXPECT_LE(body.horizontalAdvance("2026-03-14 23:30:00"), TextRoom(window.frameGoTo));  // a time to go to
  EXPECT_LE(QFontMetrics(window.validityText->font()).horizontalAdvance("telemetry invalid"),
            window.validityText->width());
  EXPECT_LE(QFontMetrics(window.wodSetPosition->font()).horizontalAdvance("50000/50000"),
            window.wodSetPosition->width());
  EXPECT_LE(QFontMetrics(window.hrdSetPosition->font()).horizontalAdvance("50000/50000"),
            window.hrdSetPosition->width());
  EXPECT_LE(QFontMetrics(window.timeLabel->font()).horizontalAdvance("2026-03-14 23:30:00"), window.timeLabel->width());
  EXPECT_LE(body.horizontalAdvance("2026-03-14"), window.dayList->lineEdit()->width());
}

}  // namespace
}  // namespace vantrel::ui::test
