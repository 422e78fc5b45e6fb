// "Show Raw Values" reads the frames of the last file with the reader of its
// format, and raw mode is shown and left as it should be.
#include <gtest/gtest.h>

#include <functional>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "sources/log_text.h"
#include "test_support.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;

// A second-satellite frame (type 1) whose raw slot 1 holds n.
Frame SecondSatellite(std::uint32_t n) {
  Frame f = MakeFrame(0x41);
  test::SetBlockBits(f, 2, 10, n);
  return f;
}

struct Fixture {
  Fixture() : dir(test::FreshDir("raw-values")) {
    session.programFolder = dir;
    cmd::StartUp(session);
    host.messages.clear();  // no conf.ini here
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // A SatNOGS file of the frames, one line each, in this order.
  std::string WriteSatnogs(const char* name, const std::vector<Frame>& frames) {
    std::string text;
    for (std::size_t i = 0; i < frames.size(); ++i)
      text += test::SatnogsLine("2021-03-04 10:00:0" + std::to_string(i), frames[i]) + "\r\n";
    return test::WriteText(Path(name), text);
  }
  std::vector<double> Slot(int slot) const {
    std::vector<double> values;
    for (int n = 1; n <= session.store.frameCount(); ++n) values.push_back(session.store.Record(n).values[slot]);
    return values;
  }

  std::filesystem::path dir;
  HeadlessHost host;
  Session session{host};
};

// What a refused command must leave as it was.
struct Shown {
  explicit Shown(const Session& s)
      : records(s.store.frameCount()),
        first(s.store.Record(1).values[0]),
        time(s.store.Record(1).time),
        raw(s.rawMode),
        status(s.view.statusLine),
        lamp(s.view.validityText),
        values(s.view.valueBox[5]) {}
  bool operator==(const Shown&) const = default;
  int records;
  double first;
  std::string time;
  bool raw;
  std::string status, lamp, values;
};

TEST(ShowRawValues, RefusedAfterALogOrBeforeAnyLoad) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> load;
    const char* says;
    cmd::RawValues refusal;
  };
  const Case cases[] = {
      {"nothing loaded", [](Fixture&) {}, "Nothing is loaded", cmd::RawValues::NothingLoaded},
      {"a log",
       [](Fixture& f) {
         const std::string log = test::WriteText(f.Path("pass.log"), test::LogText({test::LogLine().Text()}));
         ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Log, {log}), 0);
       },
       "pass.log is a decoder log", cmd::RawValues::DecoderLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.load(f);
    const Shown before(f.session);
    const std::uint64_t revision = f.session.view.Revision(ViewGroup::Status);
    EXPECT_EQ(cmd::ShowRawValues(f.session), c.refusal);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].text.rfind(c.says, 0), 0u) << f.host.messages[0].text;
    EXPECT_TRUE(Shown(f.session) == before);
    EXPECT_EQ(f.session.view.Revision(ViewGroup::Status), revision);
    EXPECT_FALSE(f.session.loading());
  }
}

TEST(ShowRawValues, SatnogsFramesInTheOrderOfTheirLoadWithoutTimes) {
  Fixture f;
  const std::string csv =
      f.WriteSatnogs("pass.csv", {SecondSatellite(1), MakeFrame(0x81), SecondSatellite(2), SecondSatellite(3)});
  test::WriteText(f.Path("short.csv"), test::ReadFile(csv) + "2021-03-04 10:00:09,41FF\r\n");  // passed over
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Satnogs, {f.Path("short.csv")}), 0);
  ASSERT_EQ(f.session.store.frameCount(), 1);  // the one first-satellite frame

  ASSERT_EQ(cmd::ShowRawValues(f.session), cmd::RawValues::Shown);
  EXPECT_TRUE(f.session.rawMode);
  EXPECT_EQ(f.Slot(1), (std::vector<double>{3, 2, 1}));  // last line first, as the SatNOGS load
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(f.session.store.Record(n).time, "");
  EXPECT_TRUE(f.host.messages.empty());
  const ViewState& view = f.session.view;
  EXPECT_EQ(view.statusLine, f.Path("short.csv") + " (raw values)");
  EXPECT_TRUE(view.showRawChecked);
  EXPECT_EQ(view.validityLamp, kLampSilver);
  EXPECT_EQ(view.validityText, "raw values");
}

TEST(ShowRawValues, RawModeRefusesSatnogsFilesAndEndsWithABinaryOrLogFile) {
  Fixture f;
  const std::string csv = f.WriteSatnogs("pass.csv", {MakeFrame(0x81), SecondSatellite(4)});
  test::WriteBytes(f.dir / "pass.vantrelbin", {SecondSatellite(5), MakeFrame(0x80)});
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass.vantrelbin")}), 0);
  // Raw records have no validity flags: the valid-only filter leaves them be.
  ASSERT_EQ(cmd::ShowRawValues(f.session), cmd::RawValues::Shown);
  cmd::ChooseChannel(f.session, 1);
  ASSERT_TRUE(f.session.view.validOnly);
  EXPECT_EQ(f.session.charts.historyChart.series.at(0).values, std::vector<double>{5});

  const Shown before(f.session);
  f.host.chooseResult = std::vector<std::string>{csv};
  cmd::OpenSatnogsFiles(f.session);
  EXPECT_TRUE(f.host.lastFilter.empty());  // refused before the dialog
  EXPECT_EQ(cmd::OpenFiles(f.session, SourceFormat::Satnogs, {csv}), -1);
  ASSERT_EQ(f.host.messages.size(), 2u);
  EXPECT_NE(f.host.messages[0].text.find("Raw values are shown"), std::string::npos);
  EXPECT_TRUE(Shown(f.session) == before);

  f.host.messages.clear();
  f.host.chooseResult = std::vector<std::string>{f.Path("pass.vantrelbin")};
  cmd::OpenBinaryFiles(f.session);
  EXPECT_FALSE(f.session.rawMode);
  EXPECT_FALSE(f.session.view.showRawChecked);
  EXPECT_EQ(f.session.view.validityText, "telemetry invalid");
  EXPECT_EQ(f.session.view.statusLine, f.Path("pass.vantrelbin"));
  EXPECT_EQ(cmd::OpenFiles(f.session, SourceFormat::Satnogs, {csv}), 0);  // added again
  EXPECT_EQ(f.session.store.frameCount(), 2);

  // An open command whose file cannot be read leaves raw mode all the same.
  ASSERT_EQ(cmd::ShowRawValues(f.session), cmd::RawValues::Shown);
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Log, {f.Path("missing.log")}), 1);
  EXPECT_FALSE(f.session.view.showRawChecked);
  EXPECT_EQ(f.session.view.validityLamp, kLampSilver);
  EXPECT_EQ(f.session.view.validityText, "");
}

// The menu entry is a check mark: ticking it shows raw values, clearing it
// reads the batch again calibrated, as a new load of it does; a file of the
// batch that is gone is named, and the raw values stay.
TEST(ToggleRawValues, TicksRawValuesAndClearsThemByReadingTheBatchAgain) {
  Fixture f;
  test::WriteBytes(f.dir / "a.vantrelbin", {MakeFrame(0x80), SecondSatellite(5)});
  test::WriteBytes(f.dir / "b.vantrelbin", {SecondSatellite(6), MakeFrame(0x81), MakeFrame(0x82)});
  const std::vector<std::string> batch = {f.Path("a.vantrelbin"), f.Path("b.vantrelbin")};
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, batch), 0);
  const std::vector<double> calibrated = f.Slot(1);
  ASSERT_EQ(calibrated.size(), 3u);

  ASSERT_TRUE(cmd::ToggleRawValues(f.session));
  EXPECT_TRUE(f.session.view.showRawChecked);
  EXPECT_EQ(f.Slot(1), std::vector<double>{6});  // the last file's second-satellite frame

  ASSERT_TRUE(cmd::ToggleRawValues(f.session));
  EXPECT_FALSE(f.session.rawMode);
  EXPECT_FALSE(f.session.view.showRawChecked);
  EXPECT_EQ(f.Slot(1), calibrated);
  EXPECT_EQ(f.session.batchPaths, batch);
  EXPECT_NE(f.session.view.validityText, "raw values");
  EXPECT_TRUE(f.host.messages.empty());

  ASSERT_TRUE(cmd::ToggleRawValues(f.session));
  std::filesystem::remove(f.dir / "a.vantrelbin");
  const Shown before(f.session);
  EXPECT_FALSE(cmd::ToggleRawValues(f.session));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].text, f.Path("a.vantrelbin") + " no longer exists; the raw values stay.");
  EXPECT_TRUE(Shown(f.session) == before);
  EXPECT_TRUE(f.session.view.showRawChecked);
}

}  // namespace
}  // namespace vantrel
