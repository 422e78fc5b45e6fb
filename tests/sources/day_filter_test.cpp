#include "sources/day_filter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "sources/batch.h"
#include "sources/reader_fixture.h"
#include "cli/headless_host.h"

namespace vantrel {
namespace {

using test::LogLine;
using test::LogText;

struct Fixture : test::ReaderFixture {
  Fixture() : ReaderFixture("day", SourceFormat::Log) {
    session.programFolder = dir / "program";
    std::filesystem::create_directories(session.programFolder);
  }
  std::vector<std::string> FilesInProgramFolder() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(session.programFolder))
      names.push_back(e.path().filename().string());
    return names;
  }
};

// A WOD cycle (types 0..11) and a message on each day, interleaved.
std::vector<std::string> TwoDays() {
  std::vector<std::string> lines;
  for (int t = 0; t <= 11; ++t) {
    const std::string type = (t < 10 ? "0" : "") + std::to_string(t);
    lines.push_back(LogLine("2021-03-04 10:00", type + " A").Text());
    lines.push_back(LogLine("2021-03-05 10:00", type + " B").Text());
  }
  lines.push_back(LogLine("2021-03-05 11:00", "13 B", "4F4B").Text());
  return lines;
}

TEST(ApplyDayFilter, TheStoreThenHoldsExactlyTheDay) {
  Fixture fx;
  const auto path = fx.Write("two.log", LogText(TwoDays()));
  ASSERT_EQ(fx.Load({path}), 0);
  ASSERT_EQ(fx.session.store.frameCount(), 25);
  ASSERT_EQ(fx.session.store.wodCount(), 2);  // types 11 of both days complete a set

  fx.session.view.dayList.SetText("2021-03-05");
  ASSERT_TRUE(ApplyDayFilter(fx.session, "2021-03-05"));
  std::vector<std::string> expected;
  for (int t = 0; t <= 11; ++t) expected.push_back((t < 10 ? "0" : "") + std::to_string(t) + " B UTC");
  expected.push_back("13 B UTC");
  EXPECT_EQ(fx.Times(), expected);  // the day's first line is read too
  // Sets and messages of the other day are gone, none is held twice.
  EXPECT_EQ(fx.session.store.wodCount(), 1);
  EXPECT_EQ(fx.session.store.Wod(1).time, "11 B UTC");
  EXPECT_EQ(fx.session.view.wodSetSelector.max(), 1);
  EXPECT_EQ(fx.session.view.wodSetPosition, "1/1");
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "FM1: OK\r\n\r\n");
  EXPECT_EQ(fx.session.view.chosenDay, "2021-03-05");
  EXPECT_EQ(fx.session.currentPath, path);  // another day can be chosen next

  // temp.txt: the file's first line, then the day's lines, each with CR LF.
  std::string temp = test::kLogHeader + "\r\n";
  for (const std::string& line : TwoDays())
    if (line.find(",2021-03-05") != std::string::npos) temp += line + "\r\n";
  EXPECT_EQ(test::ReadFile(DayFilterPath(fx.session)), temp);
  EXPECT_EQ(fx.FilesInProgramFolder(), std::vector<std::string>{"temp.txt"});

  ASSERT_TRUE(ApplyDayFilter(fx.session, "2021-03-04"));
  EXPECT_EQ(fx.session.store.frameCount(), 12);
  EXPECT_EQ(fx.session.store.wodCount(), 1);
  EXPECT_TRUE(fx.host.messages.empty());
}

TEST(ApplyDayFilter, FilesThatAreNoLogGoOn) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"short fields", LogText({"no,fields", "a,b", LogLine("2021-03-04").Text(), "x"})},
      {"empty", ""},
      {"binary", std::string("\x80\x00\x13,\n\r\xff,,\x00", 10) + std::string(600, '\x81')},
      {"a line longer than a read block", "a,b,2021-03-05" + std::string(3 << 20, ',') + "\nVANtrel-1,x\r\n"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    fx.session.currentPath = fx.Write("current", c.text);
    EXPECT_TRUE(ApplyDayFilter(fx.session, "2021-03-05")) << c.name;
    EXPECT_EQ(fx.session.store.frameCount(), 0) << c.name;
    ASSERT_EQ(fx.host.messages.size(), 1u) << c.name;
    EXPECT_EQ(fx.host.messages[0].text, "no Vantrel-1 telemetry found");
  }
}

TEST(ApplyDayFilter, FailuresLeaveTheStoreAsItWas) {
  enum Fault { TempIsAFolder, NoCurrentFile };
  for (Fault fault : {TempIsAFolder, NoCurrentFile}) {
    Fixture fx;
    const auto path = fx.Write("two.log", LogText(TwoDays()));
    ASSERT_EQ(fx.Load({path}), 0);
    const std::vector<std::string> before = fx.Times();
    std::string named = DayFilterPath(fx.session).string();
    if (fault == TempIsAFolder) std::filesystem::create_directories(DayFilterPath(fx.session) / "x");
    if (fault == NoCurrentFile) named = fx.session.currentPath = (fx.dir / "gone.log").string();

    EXPECT_FALSE(ApplyDayFilter(fx.session, "2021-03-04")) << fault;
    EXPECT_EQ(fx.Times(), before) << fault;
    EXPECT_EQ(fx.session.store.wodCount(), 2);
    EXPECT_EQ(fx.session.view.chosenDay, "");
    ASSERT_EQ(fx.host.messages.size(), 1u) << fault;
    const bool reading = fault == NoCurrentFile;
    EXPECT_EQ(fx.host.messages[0].title, reading ? "Open Error" : "Write Error");
    const std::string start = reading ? "The following error with " + named + " occured: " : named + " could not be written";
    EXPECT_EQ(fx.host.messages[0].text.rfind(start, 0), 0u) << fx.host.messages[0].text;
    {
      const auto left = fx.FilesInProgramFolder();
      EXPECT_EQ(left, fault == TempIsAFolder ? std::vector<std::string>{"temp.txt"} : std::vector<std::string>{});
    }
  }
}

TEST(ApplyDayFilter, AProgramFolderThatCannotBeWrittenUsesTheUsersCache) {
  Fixture fx;
  const auto path = fx.Write("two.log", LogText(TwoDays()));
  ASSERT_EQ(fx.Load({path}), 0);
  const char* old = std::getenv("XDG_CACHE_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CACHE_HOME", (fx.dir / "cache").c_str(), 1);
  fx.session.programFolder = fx.dir / "absent";
  const auto temp = DayFilterPath(fx.session);
  EXPECT_EQ(temp, fx.dir / "cache" / "vantrel-decoder" / "temp.txt");
  EXPECT_TRUE(ApplyDayFilter(fx.session, "2021-03-04"));
  EXPECT_EQ(fx.session.store.frameCount(), 12);
  EXPECT_TRUE(std::filesystem::exists(temp));
  if (old)
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CACHE_HOME");
}

TEST(ApplyDayFilter, RefusedWhileALoadRuns) {
  Fixture fx;
  const auto path = fx.Write("two.log", LogText(TwoDays()));
  fx.session.currentPath = path;
  int pumps = 0;
  fx.host.onPump = [&] {
    if (pumps++ == 3) {
      EXPECT_FALSE(ApplyDayFilter(fx.session, "2021-03-04"));
    }
  };
  ASSERT_EQ(fx.Load({path}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 25);
  EXPECT_EQ(fx.session.view.chosenDay, "");
  EXPECT_FALSE(std::filesystem::exists(DayFilterPath(fx.session)));
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].text, "A file is still being loaded. Please wait until it is finished.");
}

}  // namespace
}  // namespace vantrel
