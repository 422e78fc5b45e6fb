// The command layer: each command changes exactly the control groups it
// should, so a window that renders by revision shows everything and redraws
// nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "export/csv_export.h"
#include "state/slots.h"
#include "test_support.h"

namespace vantrel {
namespace {

using G = ViewGroup;

// Copies of the example recordings in a scratch folder: the exports write
// beside their input.
struct Fixture {
  Fixture() : dir(test::FreshDir("commands")) {
    const std::filesystem::path examples = std::filesystem::path(VANTREL_SOURCE_DIR) / "examples";
    for (const char* name : {"pass-vantrel.vantrelbin", "pass-vantrel.log"})
      std::filesystem::copy_file(examples / name, dir / name);
    session.programFolder = dir;
    cmd::StartUp(session);
    host.messages.clear();  // no conf.ini here
  }
  std::string Path(const char* name) const { return (dir / name).string(); }

  // The session is built from host, and members are constructed in declaration order, so host must
  // stay declared before session.
  std::filesystem::path dir;
  HeadlessHost host;
  Session session{host};
};

// Takes a snapshot of every group's revision counter, indexed by the group's integer value, which
// assumes ViewGroup values run from 0 to kViewGroupCount - 1.
std::array<std::uint64_t, kViewGroupCount> Revisions(const ViewState& view) {
  std::array<std::uint64_t, kViewGroupCount> r{};
  for (int g = 0; g < kViewGroupCount; ++g) r[g] = view.Revision(static_cast<G>(g));
  return r;
}

// Compares only for inequality, so a group bumped three times by one command still appears once,
// and a group whose counter did not move never appears.
std::set<G> Moved(const std::array<std::uint64_t, kViewGroupCount>& before, const ViewState& view) {
  std::set<G> moved;
  for (int g = 0; g < kViewGroupCount; ++g)
    if (view.Revision(static_cast<G>(g)) != before[g]) moved.insert(static_cast<G>(g));
  return moved;
}

// The full group set is the allowed set for opening a log, which may touch every group.
std::set<G> Everything() {
  std::set<G> all;
  for (int g = 0; g < kViewGroupCount; ++g) all.insert(static_cast<G>(g));
  return all;
}

// Each case runs on its own fixture with the binary recording already loaded. It then checks two
// things: every moved group is in allowed, and every group in must moved. allowed is wider than
// must where a group such as Lamp may or may not change, depending on the record shown.
TEST(Commands, EachMovesOnlyTheGroupsItChanges) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> run;
    std::set<G> allowed;  // groups the command may change
    std::set<G> must;     // groups it changes on this data
  };
  const std::set<G> all = Everything();
  std::set<G> allButCombo = all;  // a load greys the load commands (Menus) while it runs
  allButCombo.erase(G::Combo);
  const Case cases[] = {
      {"frameSelector",
       [](Fixture& f) { cmd::ChooseFrame(f.session, 2); },
       {G::ValueBoxes, G::Counter, G::Lamp},
       {G::ValueBoxes, G::Counter}},
      {"frameGoTo",
       [](Fixture& f) { EXPECT_TRUE(cmd::GoToFrame(f.session, "2")); },
       {G::ValueBoxes, G::Counter, G::Lamp},
       {G::ValueBoxes, G::Counter}},
      {"frameGoTo refused",
       [](Fixture& f) { EXPECT_FALSE(cmd::GoToFrame(f.session, "241")); },
       {G::Status},
       {G::Status}},
      {"wodSetSelector", [](Fixture& f) { cmd::ChooseWodSet(f.session, 2); }, {G::OrbitSets}, {G::OrbitSets}},
      {"hrdSetSelector", [](Fixture& f) { cmd::ChooseHrdSet(f.session, 2); }, {G::OrbitSets}, {G::OrbitSets}},
      {"chosenButton",
       [](Fixture& f) { cmd::ChooseChannel(f.session, 62); },
       {G::Selection, G::Captions, G::Lamp},
       {G::Selection, G::Captions}},
      {"chartBars", [](Fixture& f) { cmd::ChooseChartStyle(f.session, false); }, {G::Menus}, {G::Menus}},
      {"valid only", [](Fixture& f) { cmd::ToggleValidOnly(f.session); }, {G::Menus}, {G::Menus}},
      {"CSV", [](Fixture& f) { EXPECT_TRUE(cmd::ExportTelemetryCsv(f.session)); }, {G::Status}, {G::Status}},
      {"TLM", [](Fixture& f) { EXPECT_TRUE(cmd::ExportReport(f.session)); }, {G::Status}, {G::Status}},
      {"WOD", [](Fixture& f) { EXPECT_TRUE(cmd::ExportWodCsv(f.session)); }, {G::Status}, {G::Status}},
      {"HRD", [](Fixture& f) { EXPECT_TRUE(cmd::ExportHrdCsv(f.session)); }, {G::Status}, {G::Status}},
      {"raw",
       [](Fixture& f) { EXPECT_EQ(cmd::ShowRawValues(f.session), cmd::RawValues::Shown); },
       allButCombo,
       {G::ValueBoxes, G::Counter}},
      {"HRD to",
       [](Fixture& f) {
         // The host's save dialog answers with this path. The "export to cancelled" case leaves it
         // unset, so its dialog counts as cancelled and no group moves.
         f.host.saveResult = f.Path("hrd.csv");
         EXPECT_TRUE(cmd::ExportTo(f.session, cmd::Export::HrdCsv));
       },
       {G::Status},
       {G::Status}},
      {"export to cancelled", [](Fixture& f) { cmd::ExportTo(f.session, cmd::Export::Report); }, {}, {}},
      {"pass quality", [](Fixture& f) { cmd::ShowPassQuality(f.session); }, {G::Pass}, {G::Pass}},
      {"pass quality again",
       [](Fixture& f) {
         cmd::ShowPassQuality(f.session);
         // The snapshot is taken after the first call, so only the second call is measured; the
         // case's allowed set still covers the first call's Pass change.
         const auto before = Revisions(f.session.view);
         cmd::ShowPassQuality(f.session);  // nothing loaded since: the report stays
         EXPECT_EQ(Revisions(f.session.view), before);
       },
       {G::Pass},
       {G::Pass}},
      {"pass item",
       [](Fixture& f) {
         cmd::ShowPassQuality(f.session);
         EXPECT_TRUE(cmd::GoToPassItem(f.session, 1, 2));  // the first invalid record
         // In this recording, item (1, 2) leads to record 20. The jump moves the frame groups and
         // Status as well as Pass.
         EXPECT_EQ(f.session.view.frameSelector.value(), 20);
       },
       {G::Pass, G::ValueBoxes, G::Counter, G::Lamp, G::Status},
       {G::Pass, G::ValueBoxes, G::Counter, G::Lamp, G::Status}},
      {"pass item without a record",
       [](Fixture& f) {
         cmd::ShowPassQuality(f.session);
         EXPECT_FALSE(cmd::GoToPassItem(f.session, 0, 7));  // no duplicates
       },
       {G::Pass},
       {G::Pass}},
      {"reload", [](Fixture& f) { EXPECT_TRUE(cmd::Reload(f.session)); }, allButCombo, {G::ValueBoxes, G::Busy}},
      {"open cancelled", [](Fixture& f) { cmd::OpenBinaryFiles(f.session); }, {}, {}},
      {"open binary",
       [](Fixture& f) {
         // The open dialog answers with the recording already loaded, so this reload must move
         // only ValueBoxes and Busy.
         f.host.chooseResult = std::vector<std::string>{f.Path("pass-vantrel.vantrelbin")};
         cmd::OpenBinaryFiles(f.session);
       },
       allButCombo,
       {G::ValueBoxes, G::Busy}},
      {"open log",
       [](Fixture& f) {
         // Opening the log, a different format, may move Combo and must move it, unlike the binary
         // loads that use allButCombo.
         f.host.chooseResult = std::vector<std::string>{f.Path("pass-vantrel.log")};
         cmd::OpenLogFiles(f.session);
       },
       all,
       {G::ValueBoxes, G::Counter, G::Status, G::Lamp, G::Combo, G::Menus}},
  };
  // A fresh Fixture per case keeps one command's effects out of the next. The baseline load must
  // return 0 before the snapshot is taken.
  for (const Case& c : cases) {
    Fixture f;
    ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
    const auto before = Revisions(f.session.view);
    c.run(f);
    const std::set<G> moved = Moved(before, f.session.view);
    // The group is printed as its integer value, because ViewGroup has no printer here.
    for (G g : moved) EXPECT_TRUE(c.allowed.count(g)) << c.name << ": group " << static_cast<int>(g) << " moved";
    for (G g : c.must) EXPECT_TRUE(moved.count(g)) << c.name << ": group " << static_cast<int>(g) << " stayed";
    // gtest evaluates the streamed text only when the expectation fails, so front() is read only
    // when at least one message exists.
    EXPECT_TRUE(f.host.messages.empty()) << c.name << ": " << f.host.messages.front().text;
  }
}

TEST(Commands, DayFilterAndFormLoadMoveTheirGroups) {
  Fixture f;
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Log, {f.Path("pass-vantrel.log")}), 0);
  const TelemetryStore& store = f.session.store;
  const int frames = store.frameCount(), sets = store.wodCount();
  // The log's day list holds three entries: "all days" and the two calendar days the pass spans.
  ASSERT_EQ(f.session.view.dayList.items().size(), 3u);  // "all days", and the pass crosses midnight
  auto before = Revisions(f.session.view);
  // items()[2] is a single day, so the filter shrinks the store. shown() reports that the filtered
  // load reached the view.
  ASSERT_TRUE(cmd::ChooseDay(f.session, f.session.view.dayList.items()[2]).shown());
  std::set<G> moved = Moved(before, f.session.view);
  for (G g : {G::Combo, G::ValueBoxes, G::Counter, G::Messages, G::OrbitSets}) EXPECT_TRUE(moved.count(g));
  EXPECT_LT(store.frameCount(), frames);
  // Choosing "all days" must bring back the whole file's frame and set counts, and must leave the
  // day list at three entries.
  ASSERT_TRUE(cmd::ChooseDay(f.session, "all days").shown());  // back to the whole file
  EXPECT_EQ(store.frameCount(), frames);
  EXPECT_EQ(store.wodCount(), sets);
  EXPECT_EQ(f.session.view.dayList.items().size(), 3u);

  before = Revisions(f.session.view);
  cmd::StartUp(f.session);  // labels as they were, conf.ini missing again
  EXPECT_TRUE(Moved(before, f.session.view).empty());
  // StartUp posts exactly one message again, because the fixture folder still has no conf.ini.
  ASSERT_EQ(f.host.messages.size(), 1u);
}

TEST(Commands, ScrollBarsPageAndLabelTheSets) {
  Fixture f;
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  const ViewState& view = f.session.view;
  cmd::ChooseFrame(f.session, 7);
  // The counter reads "#n / total", and this recording holds 240 records.
  EXPECT_EQ(view.frameCounter, "#7 / 240");
  cmd::ChooseFrame(f.session, 100000);  // beyond the maximum: the last record
  EXPECT_EQ(view.frameCounter, "#240 / 240");
  cmd::ChooseWodSet(f.session, 3);
  // The set position is written "k/count", with no spaces, unlike the frame counter.
  EXPECT_EQ(view.wodSetPosition, "3/" + std::to_string(f.session.store.wodCount()));
  cmd::ChooseHrdSet(f.session, 0);  // below the minimum: set 1
  EXPECT_EQ(view.hrdSetPosition, "1/" + std::to_string(f.session.store.hrdCount()));
  // The load leaves validOnly ticked, so the first toggle clears it and the second ticks it again.
  cmd::ToggleValidOnly(f.session);
  EXPECT_FALSE(view.validOnly);
  cmd::ToggleValidOnly(f.session);
  EXPECT_TRUE(view.validOnly);
}

// Ticking or clearing "Show only valid data" draws the chosen channel's
// chart again at once, with the invalid record left out or put back.
TEST(Commands, ValidOnlyRedrawsTheChartAtOnce) {
  Fixture f;
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  // Clearing the valid-eps flag of record 2 makes it the one invalid record in the chart.
  f.session.store.MutableRecord(2).values[kValidEpsSlot] = 0;
  const Chart& chart = f.session.charts.historyChart;
  // The channel's value is read before any toggle, so the unfiltered chart can be compared with
  // it.
  const double value = f.session.store.Record(2).values[f.session.selectedChannel];
  // The order follows the toggles: validOnly starts ticked, so the first pass turns it off and the
  // second turns it back on.
  for (const bool validOnly : {false, true}) {
    const std::uint64_t revision = chart.revision;
    cmd::ToggleValidOnly(f.session);
    ASSERT_EQ(f.session.view.validOnly.get(), validOnly);
    EXPECT_GT(chart.revision, revision);
    // The row count stays 240 in both states. The invalid record is blanked in place at series
    // index 1 (record 2), not dropped.
    ASSERT_EQ(chart.rowCount, 240);
    if (validOnly) {
      EXPECT_TRUE(IsNoValue(chart.series[0].values[1]));
    } else {
      EXPECT_EQ(chart.series[0].values[1], value);
    }
  }
}

TEST(Commands, OrbitSetFilesGoBesideTheInput) {
  Fixture f;
  const auto elsewhere = test::FreshDir("commands-cwd");
  const auto cwd = std::filesystem::current_path();
  // The working folder moves to an empty scratch folder, so any file written relative to it would
  // show up there.
  std::filesystem::current_path(elsewhere);
  EXPECT_FALSE(cmd::ExportWodCsv(f.session));  // nothing loaded: no set to write
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  EXPECT_TRUE(cmd::ExportHrdCsv(f.session));
  std::filesystem::current_path(cwd);
  // The HRD file takes the name vantrel2_hrd.csv in the input's folder, not in the working folder
  // and not after the input's stem.
  EXPECT_TRUE(std::filesystem::exists(f.dir / "vantrel2_hrd.csv"));
  EXPECT_EQ(f.session.view.statusLine, (f.dir / "vantrel2_hrd.csv").string() + " has been written");
}

// A load without a record shows no frame: empty boxes, a silver lamp, no
// time and the counter "0 frames". The report of the frame shown is refused
// as `vantrel-decode --tlm 1` refuses it, before any dialog; the telemetry
// CSV holds its header line.
TEST(Commands, EmptyStoreShowsNoFrameAndRefusesTheReport) {
  Fixture f;
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  test::WriteText(f.dir / "empty.vantrelbin", "");
  f.host.chooseResult = std::vector<std::string>{f.Path("empty.vantrelbin")};
  // Opening the empty file in place of the recording leaves the store with no frames at all.
  cmd::OpenBinaryFiles(f.session);
  const ViewState& view = f.session.view;
  ASSERT_EQ(f.session.store.frameCount(), 0);
  for (int k = 0; k < kRealtimeSlots; ++k) EXPECT_EQ(view.valueBox[k], "") << k;
  EXPECT_EQ(view.validityLamp, kLampSilver);
  EXPECT_EQ(view.validityText, "");
  EXPECT_EQ(view.timeLabel, "");
  EXPECT_EQ(view.frameCounter, "0 frames");

  // The same refusal text is expected from both report commands.
  const std::string refusal = "there is no frame 1; the loaded files hold no frames";
  EXPECT_FALSE(cmd::ExportReport(f.session));
  EXPECT_EQ(view.statusLine, refusal);
  // The status line is cleared, so the second check sees a line that ExportTo set afresh.
  f.session.view.statusLine = std::string();
  f.host.saveResult = f.Path("chosen.tlm");
  EXPECT_FALSE(cmd::ExportTo(f.session, cmd::Export::Report));
  EXPECT_EQ(view.statusLine, refusal);
  EXPECT_TRUE(f.host.lastSuggestion.empty());  // no dialog

  EXPECT_TRUE(cmd::ExportTelemetryCsv(f.session));
  // The telemetry CSV is named after the input's stem, empty.csv, and holds only the header ended
  // by CRLF.
  EXPECT_EQ(test::ReadFile(f.dir / "empty.csv"), TelemetryCsvHeader(view) + "\r\n");
  // Neither report command may leave a .tlm file anywhere in the folder.
  for (const auto& entry : std::filesystem::directory_iterator(f.dir))
    EXPECT_NE(entry.path().extension(), ".tlm") << entry.path();
}

// Every "... to..." dialog proposes, in the input's folder, the file its
// plain entry would write: past a recording that holds the usual name.
TEST(Commands, ExportToProposesThePlainEntrysFile) {
  Fixture f;
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  // Files with the plain names already exist, so each proposal must step past them to a name with
  // a suffix.
  for (const char* name : {"pass-vantrel.csv", "pass-vantrel.tlm", "vantrel2_wod.csv", "vantrel2_hrd.csv"})
    test::WriteText(f.dir / name, "timestamp|frame\r\n");
  struct Case {
    cmd::Export what;
    const char* proposed;
  };
  for (const Case& c :
       {Case{cmd::Export::TelemetryCsv, "pass-vantrel-telemetry.csv"},
        Case{cmd::Export::Report, "pass-vantrel-report.tlm"}, Case{cmd::Export::WodCsv, "vantrel2_wod-export.csv"},
        Case{cmd::Export::HrdCsv, "vantrel2_hrd-export.csv"}}) {
    // The suggestion is cleared before each case, so a proposal left from the previous export
    // cannot pass.
    f.host.lastSuggestion.clear();
    EXPECT_FALSE(cmd::ExportTo(f.session, c.what));  // cancelled
    // The proposals are the stem plus -telemetry or -report, and the orbit-set names plus -export,
    // all in the input's folder.
    EXPECT_EQ(f.host.lastSuggestion, f.Path(c.proposed));
  }
  // Proposing a new name asks no overwrite question.
  EXPECT_TRUE(f.host.questions.empty());
}

TEST(Commands, NoDialogWhileALoadRuns) {
  Fixture f;
  f.host.chooseResult = std::vector<std::string>{f.Path("pass-vantrel.log")};
  int dialogs = 0;
  // onPump is called while the outer load runs. The counter lets the nested open run on the first
  // pump only, because the post-increment sees 0 just once.
  f.host.onPump = [&] {
    if (dialogs++ > 0) return;
    f.host.lastFilter.clear();
    cmd::OpenLogFiles(f.session);  // refused: no dialog, a message
    EXPECT_TRUE(f.host.lastFilter.empty());
  };
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  // The one message is the nested open's refusal, titled "Confirm".
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].title, "Confirm");
  // The outer load still completes with all 240 records, in spite of the refused command run
  // inside it.
  EXPECT_EQ(f.session.store.frameCount(), 240);
}

TEST(Commands, OpenCommandsShowTheirFilter) {
  Fixture f;
  // With no chooseResult set, each open dialog counts as cancelled. lastFilter keeps the filter
  // string the dialog was shown.
  cmd::OpenSatnogsFiles(f.session);
  EXPECT_EQ(f.host.lastFilter, "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");
  cmd::OpenBinaryFiles(f.session);
  EXPECT_EQ(f.host.lastFilter, "Bin Files (*.vantrelbin)|*.vantrelbin|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  EXPECT_EQ(f.session.store.frameCount(), 0);  // cancelled
}

TEST(Commands, EveryLoadCommandPlugsInThePresenter) {
  struct Case {
    const char* name;
    std::function<void(Fixture&, Session&)> run;
  };
  const Case cases[] = {
      {"OpenFiles", [](Fixture& f, Session& s) { cmd::OpenFiles(s, SourceFormat::Log, {f.Path("pass-vantrel.log")}); }},
      {"OpenLogFiles", [](Fixture&, Session& s) { cmd::OpenLogFiles(s); }},
      {"ShowRawValues", [](Fixture&, Session& s) { cmd::ShowRawValues(s); }},
      {"ChooseDay", [](Fixture&, Session& s) { cmd::ChooseDay(s, std::string(kAllDays)); }},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.host.chooseResult = std::vector<std::string>{f.Path("pass-vantrel.log")};
    Session bare(f.host);  // no start-up: the command itself plugs the presenter in
    // currentPath gives ShowRawValues and ChooseDay a file to read, since no load has set it on
    // the bare session.
    bare.currentPath = f.Path("pass-vantrel.log");
    c.run(f, bare);
    EXPECT_TRUE(bare.hasPresenter()) << c.name;
    EXPECT_FALSE(bare.loading()) << c.name;
    // The chosen button is checked only when the run loaded frames, since a refused or empty run
    // has no end to show.
    if (bare.store.frameCount() > 0) {
      EXPECT_EQ(bare.view.chosenButton, 5) << c.name;  // the load's end was shown
    }
  }
  // A reader run without a command or presenter stops at once and loudly.
  Fixture f;
  Session bare(f.host);
  // Calling the reader directly on a bare session throws std::logic_error. The store stays empty
  // and the session is not left loading.
  EXPECT_THROW(LoadChosenFiles(bare, SourceFormat::Log, {f.Path("pass-vantrel.log")}), std::logic_error);
  EXPECT_EQ(bare.store.frameCount(), 0);
  EXPECT_FALSE(bare.loading());
}

}  // namespace
}  // namespace vantrel
