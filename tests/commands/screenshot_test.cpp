// The screenshot command with a stand-in camera: names, files, status texts
// and messages, without a window.
#include "commands/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/headless_host.h"
#include "test_support.h"

namespace vantrel {
namespace {

const std::string kBitmap = "BM bitmap bytes";
const std::string kPng = "\x89PNG\r\n\x1a\n png bytes";

// The tests set this camera's outputs: clearing bitmap makes the copy empty, and clearing png
// makes ConvertToPng report "out of memory" through error and return nothing.
struct FakeCamera : ScreenshotCamera {
  std::string CopyClientArea() override { return bitmap; }
  // Counted so a test can tell how often the window was repainted during one screenshot.
  void Refresh() override { ++refreshes; }
  std::string ConvertToPng(std::string_view, std::string& error) override {
    if (png.empty()) error = "out of memory";
    return png;
  }
  std::string bitmap = kBitmap, png = kPng;
  int refreshes = 0;
};

struct ScreenshotCommand : ::testing::Test {
  // Each test gets an empty folder, and dir / "" ends the image path with a separator. The input
  // pass1.vantrelbin gives every name here the vantrel_pass1.vantrelbin stem.
  ScreenshotCommand() : dir(test::FreshDir("screenshot-command")) {
    session.imagePath = (dir / "").string();
    session.currentPath = "/rx/pass1.vantrelbin";
  }
  std::filesystem::path dir;
  HeadlessHost host;
  Session session{host};
  FakeCamera camera;
};

// On the success path the PNG replaces the bitmap. A second run must overwrite its own files
// rather than number them, so the folder ends up holding one file.
TEST_F(ScreenshotCommand, BitmapIsReplacedByItsPng) {
  EXPECT_TRUE(cmd::TakeScreenshot(session, camera).saved());
  EXPECT_EQ(test::ReadFile(dir / "vantrel_pass1.vantrelbin.png"), kPng);
  EXPECT_FALSE(std::filesystem::exists(dir / "vantrel_pass1.vantrelbin.bmp"));
  EXPECT_EQ(session.view.statusLine.get(), (dir / "vantrel_pass1.vantrelbin.png").string() + " converted and saved");
  EXPECT_EQ(camera.refreshes, 1);  // the status "... saved" was shown before the conversion
  EXPECT_TRUE(host.messages.empty());
  // The same case again writes the same names.
  EXPECT_TRUE(cmd::TakeScreenshot(session, camera).saved());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// When conversion fails, the bitmap stays as the result and the status drops "converted and". The
// camera's error reaches the user in one Information message titled Error.
TEST_F(ScreenshotCommand, FailedConversionKeepsTheBitmap) {
  camera.png.clear();
  EXPECT_TRUE(cmd::TakeScreenshot(session, camera).saved());
  EXPECT_EQ(test::ReadFile(dir / "vantrel_pass1.vantrelbin.bmp"), kBitmap);
  EXPECT_EQ(session.view.statusLine.get(), (dir / "vantrel_pass1.vantrelbin.bmp").string() + " saved");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "Error");
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
  EXPECT_NE(host.messages[0].text.find("out of memory"), std::string::npos);
}

// Trace: the .bmp name is foreign, so the bitmap goes to -2.bmp. Its PNG name -2.png is foreign
// too, so the PNG lands at -2-2.png, and -2.bmp is removed afterwards. The status lists each kept
// file before the final path.
TEST_F(ScreenshotCommand, ForeignFilesOfTheNamesAreKept) {
  test::WriteText(dir / "vantrel_pass1.vantrelbin.bmp", "a file that is no image");
  test::WriteText(dir / "vantrel_pass1.vantrelbin-2.png", "notes");
  EXPECT_TRUE(cmd::TakeScreenshot(session, camera).saved());
  EXPECT_EQ(test::ReadFile(dir / "vantrel_pass1.vantrelbin.bmp"), "a file that is no image");
  EXPECT_EQ(test::ReadFile(dir / "vantrel_pass1.vantrelbin-2.png"), "notes");
  EXPECT_EQ(test::ReadFile(dir / "vantrel_pass1.vantrelbin-2-2.png"), kPng);
  EXPECT_FALSE(std::filesystem::exists(dir / "vantrel_pass1.vantrelbin-2.bmp"));
  const std::string status = session.view.statusLine;
  EXPECT_NE(status.find("vantrel_pass1.vantrelbin.bmp was not written by this program and has been kept; "),
            std::string::npos);
  EXPECT_NE(status.find("vantrel_pass1.vantrelbin-2.png was not written by this program and has been kept; "),
            std::string::npos);
  EXPECT_TRUE(status.ends_with((dir / "vantrel_pass1.vantrelbin-2-2.png").string() + " converted and saved")) << status;
}

// An empty copy makes saved() false and writes no file. The status still names the .bmp path, and
// one message is shown.
TEST_F(ScreenshotCommand, NothingCopiedNothingWritten) {
  camera.bitmap.clear();
  EXPECT_FALSE(cmd::TakeScreenshot(session, camera).saved());
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_EQ(session.view.statusLine.get(), (dir / "vantrel_pass1.vantrelbin.bmp").string() + " could not be written");
  EXPECT_EQ(host.messages.size(), 1u);
}

}  // namespace
}  // namespace vantrel
