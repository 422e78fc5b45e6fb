/*
 * Checks ApplyDayFilter, which narrows the session's loaded log batch to the lines of one day. It
 * writes the file's first line and that day's lines to temp.txt at DayFilterPath, and the store
 * then holds only the records of those lines. The day list, WOD set selector, fitter messages and
 * chosen day follow along. Each test loads a log through the fixture first, because the filter
 * works on the current batch. The tests cover a successful pick, files with no line of the day,
 * read and write failures that must leave the store as it was, batches of several files, falling
 * back to the user's cache folder, and refusal while a load still runs.
 */
#include "sources/day_filter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/headless_host.h"
#include "sources/batch.h"
#include "sources/reader_fixture.h"

namespace vantrel {
namespace {

using test::LogLine;
using test::LogText;

// The program folder gets its own empty subfolder, so FilesInProgramFolder can show that the
// filter leaves only temp.txt behind, or nothing after a failed read.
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
  // The result has 25 lines. For each type 0..11 there is one line of 2021-03-04 and one of
  // 2021-03-05, alternating, and then one message line of 2021-03-05 with a payload. The second
  // LogLine argument becomes the record's time text, so "07 B" reads back as "07 B UTC".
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
  // 25 records: 24 WOD-type lines plus the one message line.
  ASSERT_EQ(fx.session.store.frameCount(), 25);
  ASSERT_EQ(fx.session.store.wodCount(), 2);  // types 11 of both days complete a set

  // The list text is set as a user's pick would set it; the filter itself takes the day as its
  // argument.
  fx.session.view.dayList.SetText("2021-03-05");
  ASSERT_EQ(ApplyDayFilter(fx.session, "2021-03-05"), DayPick::Shown);
  std::vector<std::string> expected;
  // The 12 type lines of 2021-03-05 in file order, then its message line, make 13 records in all.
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
  // Lines are picked by ",2021-03-05", so this relies on the date following a comma in LogLine's
  // text.
  for (const std::string& line : TwoDays())
    if (line.find(",2021-03-05") != std::string::npos) temp += line + "\r\n";
  EXPECT_EQ(test::ReadFile(DayFilterPath(fx.session)), temp);
  EXPECT_EQ(fx.FilesInProgramFolder(), std::vector<std::string>{"temp.txt"});

  // Picking the other day straight after reads currentPath, the original file, rather than
  // temp.txt, so the 12 lines of 2021-03-04 come back.
  ASSERT_EQ(ApplyDayFilter(fx.session, "2021-03-04"), DayPick::Shown);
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
  // None holds a line of the day: the store stays, and the status line says so.
  for (const Case& c : cases) {
    // Each case gets a fresh fixture, so each starts from the same 25-record store.
    Fixture fx;
    ASSERT_EQ(fx.Load({fx.Write("held.log", LogText(TwoDays()))}), 0);
    // Pointing the batch at the case's file makes the filter read that file, while the store still
    // holds held.log's records.
    fx.session.batchLogPaths = {fx.Write("current", c.text)};
    EXPECT_NE(ApplyDayFilter(fx.session, "2021-03-05"), DayPick::Shown) << c.name;
    EXPECT_EQ(fx.session.store.frameCount(), 25) << c.name;
    EXPECT_EQ(fx.session.view.statusLine.get(), NoDayLinesText("2021-03-05")) << c.name;
    EXPECT_TRUE(fx.host.messages.empty()) << c.name;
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
    // A folder that is not empty sits at the temp path, so writing temp.txt fails; it is still
    // listed as temp.txt afterwards.
    if (fault == TempIsAFolder) std::filesystem::create_directories(DayFilterPath(fx.session) / "x");
    // The comma operator puts both assignments under the if. The batch then names a file that was
    // never written.
    if (fault == NoCurrentFile) named = (fx.dir / "gone.log").string(), fx.session.batchLogPaths = {named};

    EXPECT_NE(ApplyDayFilter(fx.session, "2021-03-04"), DayPick::Shown) << fault;
    EXPECT_EQ(fx.Times(), before) << fault;
    EXPECT_EQ(fx.session.store.wodCount(), 2);
    EXPECT_EQ(fx.session.view.chosenDay, "");
    ASSERT_EQ(fx.host.messages.size(), 1u) << fault;
    const bool reading = fault == NoCurrentFile;
    EXPECT_EQ(fx.host.messages[0].title, reading ? "Open Error" : "Write Error");
    const std::string start =
        reading ? "The following error with " + named + " occured: " : named + " could not be written";
    // rfind(start, 0) returns 0 only when the message text begins with start.
    EXPECT_EQ(fx.host.messages[0].text.rfind(start, 0), 0u) << fx.host.messages[0].text;
    {
      const auto left = fx.FilesInProgramFolder();
      // After the read failure the program folder stays empty, so no temp.txt is left from the
      // failed pick.
      EXPECT_EQ(left, fault == TempIsAFolder ? std::vector<std::string>{"temp.txt"} : std::vector<std::string>{});
    }
  }
}

// Two logs of different days in one batch: the list offers the days of both,
// a pick reads that day's lines of every file, "all days" the whole batch;
// a new batch starts the list again, and a binary batch has no days.
TEST(ApplyDayFilter, DaysOfEveryLogFileOfTheBatch) {
  Fixture fx;
  const auto a = fx.Write(
      "passA.log", LogText({LogLine("2021-03-04 10:00", "05 A1").Text(), LogLine("2021-03-04 10:01", "05 A2").Text()}));
  const auto b = fx.Write(
      "passB.log", LogText({LogLine("2021-03-05 10:00", "05 B1").Text(), LogLine("2021-03-04 23:59", "05 B0").Text()}));
  // Load is given passB first. Yet the picks below list passA's records before passB's, and
  // currentPath ends at passB; these asserts pin that order.
  ASSERT_EQ(fx.Load({b, a}), 0);
  const ComboBox& days = fx.session.view.dayList;
  EXPECT_EQ(days.items(), (std::vector<std::string>{"all days", "2021-03-04", "2021-03-05"}));
  EXPECT_TRUE(days.enabled());

  ASSERT_EQ(ApplyDayFilter(fx.session, "2021-03-04"), DayPick::Shown);
  EXPECT_EQ(fx.Times(), (std::vector<std::string>{"05 A1 UTC", "05 A2 UTC", "05 B0 UTC"}));
  EXPECT_EQ(days.text(), "2021-03-04");
  EXPECT_EQ(fx.session.currentPath, b);  // the last file of the batch
  ASSERT_EQ(ApplyDayFilter(fx.session, "2021-03-05"), DayPick::Shown);
  EXPECT_EQ(fx.Times(), (std::vector<std::string>{"05 B1 UTC"}));
  ASSERT_EQ(ApplyDayFilter(fx.session, "all days"), DayPick::Shown);
  // Within passB the records keep file order: B1 (2021-03-05 10:00) comes before B0 (2021-03-04
  // 23:59), so records are not sorted by time.
  EXPECT_EQ(fx.Times(), (std::vector<std::string>{"05 A1 UTC", "05 A2 UTC", "05 B1 UTC", "05 B0 UTC"}));
  EXPECT_EQ(days.text(), "all days");

  EXPECT_EQ(ApplyDayFilter(fx.session, "2021-03-06"), DayPick::NoDayLines);  // no line: nothing changes
  EXPECT_EQ(fx.session.store.frameCount(), 4);
  EXPECT_EQ(days.text(), "all days");
  EXPECT_TRUE(fx.host.messages.empty());

  // A day is picked first, so the new load has to reset the list text to "all days".
  ASSERT_EQ(ApplyDayFilter(fx.session, "2021-03-05"), DayPick::Shown);
  ASSERT_EQ(fx.Load({a}), 0);  // a new batch: its own days, "all days" shown
  EXPECT_EQ(days.items(), (std::vector<std::string>{"all days", "2021-03-04"}));
  EXPECT_EQ(days.text(), "all days");

  // 256 bytes of 0x80 load as one binary record (see the frame count below); the day list then
  // holds only "all days" and is disabled.
  const auto bin = fx.Write("pass.vantrelbin", std::string(256, '\x80'));
  ASSERT_EQ(LoadChosenFiles(fx.session, SourceFormat::Binary, {bin}), 0);
  EXPECT_EQ(days.items(), (std::vector<std::string>{"all days"}));
  EXPECT_FALSE(days.enabled());
  EXPECT_NE(ApplyDayFilter(fx.session, "all days"), DayPick::Shown);  // never reads the binary file as a log
  EXPECT_EQ(fx.session.store.frameCount(), 1);
  EXPECT_EQ(fx.session.view.statusLine.get(), kNoLogFilesText);
}

TEST(ApplyDayFilter, AProgramFolderThatCannotBeWrittenUsesTheUsersCache) {
  Fixture fx;
  const auto path = fx.Write("two.log", LogText(TwoDays()));
  ASSERT_EQ(fx.Load({path}), 0);
  // XDG_CACHE_HOME is saved and restored at the end, because setenv changes it for the whole test
  // process.
  const char* old = std::getenv("XDG_CACHE_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_CACHE_HOME", (fx.dir / "cache").c_str(), 1);
  // programFolder names a folder that was never created, so DayFilterPath falls back to
  // XDG_CACHE_HOME/vantrel-decoder/temp.txt.
  fx.session.programFolder = fx.dir / "absent";
  const auto temp = DayFilterPath(fx.session);
  EXPECT_EQ(temp, fx.dir / "cache" / "vantrel-decoder" / "temp.txt");
  EXPECT_EQ(ApplyDayFilter(fx.session, "2021-03-04"), DayPick::Shown);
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
  // currentPath is set before the load, so a filter call during the load has a file it could read;
  // only the load-running check stops it.
  fx.session.currentPath = path;
  int pumps = 0;
  fx.host.onPump = [&] {
    // pumps++ == 3 is true on the fourth pump only, so the filter is tried once, midway through
    // Load.
    if (pumps++ == 3) {
      EXPECT_EQ(ApplyDayFilter(fx.session, "2021-03-04"), DayPick::LoadRunning);
    }
  };
  ASSERT_EQ(fx.Load({path}), 0);
  EXPECT_EQ(fx.session.store.frameCount(), 25);
  EXPECT_EQ(fx.session.view.chosenDay, "");
  EXPECT_FALSE(std::filesystem::exists(DayFilterPath(fx.session)));
  // The one message is the refusal. The load itself finishes with all 25 records and writes no
  // temp file.
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].text, "A file is still being loaded. Please wait until it is finished.");
}

}  // namespace
}  // namespace vantrel
