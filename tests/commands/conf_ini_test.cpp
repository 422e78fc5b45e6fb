#include <gtest/gtest.h>

#include <filesystem>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "commands/conf_ini.h"
#include "test_support.h"

namespace vantrel {
namespace {

TEST(ConfIni, LinesKeysAndValues) {
  struct Case {
    const char* text;
    std::optional<std::string> imagePath;
    std::optional<bool> screenshot;
    bool stops;  // the reading stops early with a reason
  };
  const Case cases[] = {
      {"", {}, {}, false},
      {"screenshot = yes\r\n", {}, true, false},
      {"SCREENSHOT=NO\r\n", {}, false, false},
      {"Screenshot = YES please\r\n", {}, false, false},                    // more than the word YES
      {"SCREENSHOT=yes\n", {}, true, false},                                // LF alone ends a line too
      {"SCREENSHOT=yes", {}, true, false},                                  // and so does the end of the file
      {"image_path = /data/My Shots/ \r\n", "/data/My Shots/", {}, false},  // inner spaces stay
      {"IMAGE_PATH=/a/\r\nIMAGE_PATH=/b/\r\n", "/b/", {}, false},           // the last one wins
      {"IMAGE_PATH = /a=b/\r\n", "/a=b/", {}, false},                       // after the first "="
      {"# comment\r\n\r\nOTHER=1\r\nSCREENSHOT=no\r\n", {}, false, false},
      {"SCREENSHOT=no\r\n # not a comment\r\nIMAGE_PATH=/x/\r\n", {}, false, true},
      {"IMAGE_PATH=/x/\r\nno equals sign\r\nSCREENSHOT=no\r\n", "/x/", {}, true},
      {"\x7f"
       "ELF\x02\x01\x01",
       {},
       {},
       true},  // binary content
  };
  for (const Case& c : cases) {
    const ConfIniSettings s = ParseConfIni(c.text);
    EXPECT_EQ(s.imagePath, c.imagePath) << c.text;
    EXPECT_EQ(s.screenshot, c.screenshot) << c.text;
    EXPECT_EQ(!s.error.empty(), c.stops) << c.text;
  }
  EXPECT_NE(ParseConfIni("A=1\r\nB=2\r\nbroken\r\n").error.find("line 3"), std::string::npos);
}

struct StartUp {
  StartUp() : dir(test::FreshDir("conf")) {
    session.programFolder = dir;
    ::setenv("XDG_CONFIG_HOME", (dir / "user").c_str(), 1);
  }
  ~StartUp() { ::unsetenv("XDG_CONFIG_HOME"); }
  std::filesystem::path dir;
  HeadlessHost host;
  Session session{host};
};

TEST(ConfIni, FormLoadWithoutAndWithTheFile) {
  {
    StartUp s;  // no conf.ini: one message, defaults
    cmd::StartUp(s.session);
    ASSERT_EQ(s.host.messages.size(), 1u);
    EXPECT_EQ(s.host.messages[0].title, "VANTrel-1 Telemetry Decoder");
    EXPECT_NE(s.host.messages[0].text.find("conf.ini"), std::string::npos);
    EXPECT_EQ(s.session.imagePath, (s.dir / "").string());
    EXPECT_TRUE(s.session.view.screenshotButton);
    EXPECT_EQ(s.session.view.channelLabel[0], "Solar voltage X");
  }
  {
    StartUp s;  // the lines before a broken line stay in force
    test::WriteText(s.dir / "conf.ini", "IMAGE_PATH = /shots/\r\nSCREENSHOT = no\r\nbroken\r\nSCREENSHOT = yes\r\n");
    cmd::StartUp(s.session);
    ASSERT_EQ(s.host.messages.size(), 1u);
    EXPECT_EQ(s.session.imagePath, "/shots/");
    EXPECT_FALSE(s.session.view.screenshotButton);
  }
  {
    StartUp s;  // the user's own file wins key by key
    test::WriteText(s.dir / "conf.ini", "IMAGE_PATH = /shots/\r\nSCREENSHOT = no\r\n");
    std::filesystem::create_directories(s.dir / "user" / "vantrel-decoder");
    test::WriteText(s.dir / "user" / "vantrel-decoder" / "conf.ini", "screenshot = yes\r\n");
    cmd::StartUp(s.session);
    EXPECT_TRUE(s.host.messages.empty());
    EXPECT_EQ(s.session.imagePath, "/shots/");
    EXPECT_TRUE(s.session.view.screenshotButton);
  }
  {
    StartUp s;  // an installed program's folder: screenshots go to the user's pictures
    s.session.programFolder = s.dir / "absent";
    ::setenv("XDG_PICTURES_DIR", (s.dir / "pictures").c_str(), 1);
    cmd::StartUp(s.session);
    ::unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(s.session.imagePath, (s.dir / "pictures" / "").string());
  }
  {
    StartUp s;  // a folder in place of the file
    std::filesystem::create_directories(s.dir / "conf.ini");
    cmd::StartUp(s.session);
    EXPECT_EQ(s.host.messages.size(), 1u);
  }
}

TEST(ConfIni, InstalledDefaultFromShare) {
  // An installed program: bin/ and the default in share/vantrel-decoder/,
  // read only when bin/ has no conf.ini of its own.
  for (const bool own : {false, true}) {
    StartUp s;
    s.session.programFolder = s.dir / "bin";
    std::filesystem::create_directories(s.dir / "bin");
    std::filesystem::create_directories(s.dir / "share" / "vantrel-decoder");
    test::WriteText(s.dir / "share" / "vantrel-decoder" / "conf.ini", "IMAGE_PATH = /shared/\r\nSCREENSHOT = no\r\n");
    if (own) test::WriteText(s.dir / "bin" / "conf.ini", "IMAGE_PATH = /own/\r\n");
    cmd::StartUp(s.session);
    EXPECT_TRUE(s.host.messages.empty()) << own;
    EXPECT_EQ(s.session.imagePath, own ? "/own/" : "/shared/");
    EXPECT_EQ(s.session.view.screenshotButton, own);
  }
}

}  // namespace
}  // namespace vantrel
