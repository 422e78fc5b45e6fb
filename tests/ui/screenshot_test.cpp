// The screenshot button on the real window: names on disk, the PNG's palette
// and transparency, the hidden controls, failures.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>

#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class ScreenshotTest : public WindowTest {
 protected:
  void SetUp() override {
    Start();
    window.show();
    shots = dir / "shots";
    std::filesystem::create_directories(shots);
    session.imagePath = (shots / "").string();
  }
  // The session's state as a load would leave it, without the load.
  void Loaded(const std::string& input, const std::string& day = std::string(kAllDays)) {
    session.currentPath = (dir / input).string();
    session.view.dayList.SetText(day);
    binding.Render();
  }
  void Click() { window.screenshotButton->click(); }
  std::string Status() const { return window.statusLine->fullText().toStdString(); }

  std::filesystem::path shots;
};

TEST_F(ScreenshotTest, NamesOfTheTwoCases) {
  struct Case {
    const char* input;
    const char* day;
    const char* png;  // under shots/; its bitmap is gone
  };
  const Case cases[] = {
      {"pass.vantrelbin", "all days", "vantrel_pass.vantrelbin.png"},
      {"pass.log", "all days", "vantrel_pass.log.png"},  // the same pass: a name of its own
      {"pass 2.log", "all days", "vantrel_pass2.log.png"},
      {"pass 3.csv", "14.03.2026", "vt1_14032026_pass 3.csv.png"},
      {"pass.log", "2026/03/14", "vt1_20260314_pass.log.png"},
      {"pass.vantrelbin", "ALL DAYS", "vt1_ALL DAYS_pass.vantrelbin.png"},  // another letter case: one day
  };
  for (const Case& c : cases) {
    Loaded(c.input, c.day);
    Click();
    EXPECT_EQ(Status(), (shots / c.png).string() + " converted and saved") << c.day;
    EXPECT_TRUE(std::filesystem::exists(shots / c.png)) << c.png;
  }
  EXPECT_TRUE(messages.empty());
  // Only the PNGs are left, one per case; a second screenshot of the same case replaces its own PNG.
  Click();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shots), {}), std::ssize(cases));
}

// The focus frame that a click left on a control (the day list) stays out of
// the picture: the focus waits on the client area during the copy and is
// back on the control afterwards.
TEST_F(ScreenshotTest, PictureShowsNoFocusFrame) {
  Loaded("pass.log");
  window.dayList->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(window.focusWidget(), window.dayList);
  const QWidget* focusedDuringCopy = window.dayList;
  binding.camera.duringCopy = [&] { focusedDuringCopy = window.focusWidget(); };
  Click();
  EXPECT_EQ(focusedDuringCopy, window.centralWidget());  // which draws no focus frame
  EXPECT_EQ(window.focusWidget(), window.dayList);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ScreenshotTest, FolderWithSpacesKeepsThemForOneDayOnly) {
  const auto spaced = dir / "my shots";
  std::filesystem::create_directories(spaced);
  std::filesystem::create_directories(dir / "myshots");
  session.imagePath = (spaced / "").string();
  Loaded("pass 1.vantrelbin", "14.03.2026");
  Click();
  EXPECT_TRUE(std::filesystem::exists(spaced / "vt1_14032026_pass 1.vantrelbin.png"));
  Loaded("pass 1.vantrelbin");
  Click();
  EXPECT_TRUE(std::filesystem::exists(dir / "myshots" / "vantrel_pass1.vantrelbin.png"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ScreenshotTest, PngIsIndexedWithTheBackgroundTransparent) {
  binding.OpenFiles({QString::fromStdString(WritePass("pass1.vantrelbin", 40).string())});
  bool hiddenDuringCopy = false;
  binding.camera.duringCopy = [this, &hiddenDuringCopy] {
    hiddenDuringCopy = window.chartBars->isHidden() && window.screenshotButton->isHidden();
  };
  Click();
  EXPECT_TRUE(hiddenDuringCopy);
  EXPECT_TRUE(window.chartBars->isVisible());
  EXPECT_TRUE(window.screenshotButton->isVisible());

  const QImage png(QString::fromStdString((shots / "vantrel_pass1.vantrelbin.png").string()));
  ASSERT_FALSE(png.isNull());
  EXPECT_EQ(png.size(), window.centralWidget()->size() * window.devicePixelRatio());
  EXPECT_EQ(png.format(), QImage::Format_Indexed8);
  EXPECT_LE(png.colorCount(), 256);
  int greyEntries = 0;
  for (QRgb entry : png.colorTable()) {
    if ((entry & 0xffffff) != 0xf0f0f0) continue;
    ++greyEntries;
    EXPECT_EQ(qAlpha(entry), 0);
  }
  EXPECT_EQ(greyEntries, 1);
  // The button is not in the picture: the background shows through where it stands.
  const QRect button = window.screenshotButton->geometry();
  for (int y = button.top(); y <= button.bottom(); ++y)
    for (int x = button.left(); x <= button.right(); ++x) ASSERT_EQ(qAlpha(png.pixel(x, y)), 0) << x << "," << y;
  EXPECT_FALSE(std::filesystem::exists(shots / "vantrel_pass1.vantrelbin.bmp"));
  EXPECT_TRUE(messages.empty());
}

// Only pixels of exactly the background colour become transparent, also when
// the picture has far more than 256 colours.
TEST_F(ScreenshotTest, ConversionOfManyColours) {
  QImage image(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
  const QRgb nearGrey[] = {kTransparentGrey, qRgb(241, 240, 240), qRgb(240, 240, 239), kTransparentGrey};
  for (int i = 0; i < 4; ++i) image.setPixel(10 + i, 10, nearGrey[i]);
  image.setPixel(20, 20, kTransparentGrey);

  std::string bitmap, error;
  {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "BMP"));
    bitmap.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  const std::string pngBytes = binding.camera.ConvertToPng(bitmap, error);
  ASSERT_FALSE(pngBytes.empty()) << error;
  QImage png;
  ASSERT_TRUE(png.loadFromData(reinterpret_cast<const uchar*>(pngBytes.data()), static_cast<int>(pngBytes.size())));
  EXPECT_EQ(png.format(), QImage::Format_Indexed8);
  EXPECT_LE(png.colorCount(), 256);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool grey = image.pixel(x, y) == kTransparentGrey;
      ASSERT_EQ(qAlpha(png.pixel(x, y)) == 0, grey) << x << "," << y;
      if (grey) {
        EXPECT_EQ(png.pixel(x, y) & 0xffffff, 0xf0f0f0u);
      }
    }
  // Few colours keep their exact values.
  QImage few(4, 1, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(0, 0, 0), kTransparentGrey, qRgb(255, 0, 0), qRgb(241, 240, 240)};
  for (int x = 0; x < 4; ++x) few.setPixel(x, 0, colours[x]);
  const QImage indexed = IndexedWithTransparent(few, kTransparentGrey);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(indexed.pixel(x, 0), x == 1 ? 0x00f0f0f0u : colours[x]);
}

TEST_F(ScreenshotTest, UnwritableFolderSaysSoAndShowsTheControls) {
  struct Case {
    std::string imagePath;
    const char* input;
  };
  std::filesystem::create_directories(dir / "with space");
  const Case cases[] = {
      {(dir / "missing" / "").string(), "pass1.vantrelbin"},
      {(dir / "with space" / "").string(), "pass1.vantrelbin"},  // the folder without its space is not there
  };
  for (const Case& c : cases) {
    messages.clear();
    session.imagePath = c.imagePath;
    Loaded(c.input);
    Click();
    EXPECT_TRUE(Status().ends_with(" could not be written")) << Status();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("No such file or directory")) << messages[0].text.toStdString();
    EXPECT_TRUE(window.chartBars->isVisible());
    EXPECT_TRUE(window.screenshotButton->isVisible());
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "with space"));
}

TEST_F(ScreenshotTest, ForeignFileOfThePngsNameIsKept) {
  const std::string notes = "notes of another program\r\n";
  vantrel::test::WriteText(shots / "vantrel_pass2.log.png", notes);
  Loaded("pass2.log");
  Click();
  EXPECT_EQ(vantrel::test::ReadFile(shots / "vantrel_pass2.log.png"), notes);
  EXPECT_TRUE(std::filesystem::exists(shots / "vantrel_pass2.log-2.png"));
  EXPECT_EQ(Status(), (shots / "vantrel_pass2.log.png").string() +
                          " was not written by this program and has been kept; " +
                          (shots / "vantrel_pass2.log-2.png").string() + " converted and saved");
}

}  // namespace
}  // namespace vantrel::ui::test
