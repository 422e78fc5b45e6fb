#include <gtest/gtest.h>

#include "commands/screenshot_name.h"
#include "test_support.h"

namespace vantrel {
namespace {

TEST(ScreenshotFileName, TheTwoCases) {
  struct Case {
    const char* imagePath;
    const char* day;
    const char* input;
    const char* name;
  };
  const Case cases[] = {
      {"/shots/", "all days", "/rx/pass1.vantrelbin", "/shots/vantrel_pass1.bmp"},
      {"/shots/", "all days", "/rx/pass 2.log", "/shots/vantrel_pass2.log"},  // keeps a log's own extension
      {"/shots/", "all days", "/rx/pass3.csv", "/shots/vantrel_pass3.csv"},
      {"/my shots/", "all days", "/rx/a b.vantrelbin", "/myshots/vantrel_ab.bmp"},  // the prefix loses spaces too
      {"/shots", "all days", "/rx/p.vantrelbin", "/shots/vantrel_p.bmp"},           // the separator is added
      {"/shots/", "overall", "/rx/p.vantrelbin", "/shots/vantrel_p.bmp"},           // "all" anywhere
      {"/shots/", "14.03.2026", "/rx/p.log", "/shots/vt1_14032026.bmp"},
      {"/shots/", "2026/03/14", "/rx/p.log", "/shots/vt1_20260314.bmp"},
      {"/shots/", "2026-03-14", "/rx/p.log", "/shots/vt1_2026-03-14.bmp"},      // other separators stay
      {"/my shots/", "14.03.2026", "/rx/p.log", "/my shots/vt1_14032026.bmp"},  // spaces stay in this case
      {"/shots/", "ALL DAYS", "/rx/p.log", "/shots/vt1_ALL DAYS.bmp"},          // another letter case: one day
      {"/shots/", "../../etc", "/rx/p.log", "/shots/vt1_etc.bmp"},              // no way out of the folder
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenshotFileName(c.imagePath, c.day, c.input), c.name) << c.day << " " << c.input;
  EXPECT_EQ(PngNameFor("/shots/vantrel_pass2.log"), "/shots/vantrel_pass2.png");
}

TEST(ScreenshotFileName, ImagesAreReplacedOtherFilesKept) {
  const auto dir = test::FreshDir("shot-names");
  const auto wanted = dir / "vantrel_pass2.log";
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), wanted);  // nothing there
  test::WriteText(wanted, "BM an earlier screenshot");
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), wanted);
  test::WriteText(wanted, "header line of a recording\r\n");
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), dir / "vantrel_pass2-2.log");
  test::WriteText(dir / "vantrel_pass2-2.log", "another recording");
  EXPECT_EQ(ImageTarget(wanted, kBmpMagic), dir / "vantrel_pass2-3.log");
  EXPECT_EQ(test::ReadFile(wanted), "header line of a recording\r\n");
}

}  // namespace
}  // namespace vantrel
