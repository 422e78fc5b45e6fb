/*
 * Checks how screenshot names are built from the image folder, the day text and the input path,
 * and how ImageTarget picks a path. When the day text contains lowercase "all", the name is
 * vantrel_ plus the input's file name, with spaces removed from it and from the folder. Otherwise
 * it is vt1_, then the day with '.' and '/' removed, then '_' and the file name with its spaces
 * kept. ImageTarget keeps a wanted path that is free or already holds an image, and numbers it
 * otherwise.
 */
#include <gtest/gtest.h>

#include "commands/screenshot_name.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Example: the day "../../etc" loses its dots and slashes to become "etc", so the name is
// /shots/vt1_etc_p.log.png.
TEST(ScreenshotFileName, TheTwoCases) {
  struct Case {
    const char* imagePath;
    const char* day;
    const char* input;
    const char* png;  // the bitmap has the same name ending in .bmp
  };
  const Case cases[] = {
      {"/shots/", "all days", "/rx/pass.vantrelbin", "/shots/vantrel_pass.vantrelbin.png"},
      {"/shots/", "all days", "/rx/pass.log", "/shots/vantrel_pass.log.png"},  // the same pass, a name of its own
      {"/shots/", "all days", "/rx/pass 2.log", "/shots/vantrel_pass2.log.png"},
      {"/shots/", "all days", "/rx/pass3.csv", "/shots/vantrel_pass3.csv.png"},
      {"/shots/", "all days", "/rx/pass", "/shots/vantrel_pass.png"},
      {"/my shots/", "all days", "/rx/a b.vantrelbin", "/myshots/vantrel_ab.vantrelbin.png"},  // the prefix too
      {"/shots", "all days", "/rx/p.vantrelbin", "/shots/vantrel_p.vantrelbin.png"},           // the separator is added
      {"/shots/", "overall", "/rx/p.vantrelbin", "/shots/vantrel_p.vantrelbin.png"},           // "all" anywhere
      {"/shots/", "14.03.2026", "/rx/p.log", "/shots/vt1_14032026_p.log.png"},
      {"/shots/", "2026/03/14", "/rx/p.log", "/shots/vt1_20260314_p.log.png"},
      {"/shots/", "2026-03-14", "/rx/p.log", "/shots/vt1_2026-03-14_p.log.png"},          // other separators stay
      {"/my shots/", "14.03.2026", "/rx/p 1.log", "/my shots/vt1_14032026_p 1.log.png"},  // spaces stay
      {"/shots/", "ALL DAYS", "/rx/p.log", "/shots/vt1_ALL DAYS_p.log.png"},  // another letter case: one day
      {"/shots/", "../../etc", "/rx/p.log", "/shots/vt1_etc_p.log.png"},      // no way out of the folder
  };
  // Each case is checked twice: the returned name must be the .bmp form, and PngNameFor must turn
  // it into the expected .png path.
  for (const Case& c : cases) {
    const std::string bitmap = ScreenshotFileName(c.imagePath, c.day, c.input);
    EXPECT_TRUE(bitmap.ends_with(".bmp")) << bitmap;
    EXPECT_EQ(PngNameFor(bitmap), c.png) << c.day << " " << c.input;
  }
}

TEST(ScreenshotFileName, ImagesAreReplacedOtherFilesKept) {
  const auto dir = test::FreshDir("shot-names");
  const auto wanted = dir / "vantrel_pass2.log.bmp";
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), wanted);  // nothing there
  test::WriteText(wanted, "BM an earlier screenshot");
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), wanted);
  // Contents that do not start with "BM" fail the kBmpMagic check and mark a foreign file, so "-2"
  // goes before the extension; once that name is taken too, "-3" is used.
  test::WriteText(wanted, "header line of a recording\r\n");
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), dir / "vantrel_pass2.log-2.bmp");
  test::WriteText(dir / "vantrel_pass2.log-2.bmp", "another recording");
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), dir / "vantrel_pass2.log-3.bmp");
  // ImageTarget only chooses a path, so the foreign file keeps its contents.
  EXPECT_EQ(test::ReadFile(wanted), "header line of a recording\r\n");
}

}  // namespace
}  // namespace vantrel
