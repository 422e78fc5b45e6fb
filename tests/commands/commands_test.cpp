// The command layer: each command changes exactly the control groups it
// should, so a window that renders by revision shows everything and redraws
// nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "cli/headless_host.h"
#include "commands/commands.h"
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
    cmd::FormLoad(session);
    host.messages.clear();  // no conf.ini here
  }
  std::string Path(const char* name) const { return (dir / name).string(); }

  std::filesystem::path dir;
  HeadlessHost host;
  Session session{host};
};

std::array<std::uint64_t, kViewGroupCount> Revisions(const ViewState& view) {
  std::array<std::uint64_t, kViewGroupCount> r{};
  for (int g = 0; g < kViewGroupCount; ++g) r[g] = view.Revision(static_cast<G>(g));
  return r;
}

std::set<G> Moved(const std::array<std::uint64_t, kViewGroupCount>& before, const ViewState& view) {
  std::set<G> moved;
  for (int g = 0; g < kViewGroupCount; ++g)
    if (view.Revision(static_cast<G>(g)) != before[g]) moved.insert(static_cast<G>(g));
  return moved;
}

std::set<G> Everything() {
  std::set<G> all;
  for (int g = 0; g < kViewGroupCount; ++g) all.insert(static_cast<G>(g));
  return all;
}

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
      {"HScroll1", [](Fixture& f) { cmd::HScroll1Change(f.session, 2); }, {G::ValueBoxes, G::Counter, G::Lamp},
       {G::ValueBoxes, G::Counter}},
      {"HScroll2", [](Fixture& f) { cmd::HScroll2Change(f.session, 2); }, {G::OrbitSets}, {G::OrbitSets}},
      {"HScroll3", [](Fixture& f) { cmd::HScroll3Change(f.session, 2); }, {G::OrbitSets}, {G::OrbitSets}},
      {"Option1", [](Fixture& f) { cmd::Option1Click(f.session, 62); }, {G::Selection, G::Captions, G::Lamp},
       {G::Selection, G::Captions}},
      {"Check1", [](Fixture& f) { cmd::Check1Click(f.session, false); }, {G::Menus}, {G::Menus}},
      {"valid only", [](Fixture& f) { cmd::MnuShowOnlyValidData(f.session); }, {G::Menus}, {G::Menus}},
      {"CSV", [](Fixture& f) { EXPECT_TRUE(cmd::WriteCSVFile(f.session)); }, {G::Status}, {G::Status}},
      {"TLM", [](Fixture& f) { EXPECT_TRUE(cmd::WriteTLMFile(f.session)); }, {G::Status}, {G::Status}},
      {"WOD", [](Fixture& f) { EXPECT_TRUE(cmd::MnuWriteWODCSV(f.session)); }, {G::Status}, {G::Status}},
      {"HRD", [](Fixture& f) { EXPECT_TRUE(cmd::MnuWriteHRDCSVFile(f.session)); }, {G::Status}, {G::Status}},
      {"raw", [](Fixture& f) { EXPECT_TRUE(cmd::MnuShowRawValues(f.session)); }, allButCombo,
       {G::ValueBoxes, G::Counter}},
      {"open cancelled", [](Fixture& f) { cmd::MenuFileOpen(f.session); }, {}, {}},
      {"open binary",
       [](Fixture& f) {
         f.host.chooseResult = std::vector<std::string>{f.Path("pass-vantrel.vantrelbin")};
         cmd::MenuFileOpen(f.session);
       },
       allButCombo, {G::ValueBoxes, G::Busy}},
      {"open log",
       [](Fixture& f) {
         f.host.chooseResult = std::vector<std::string>{f.Path("pass-vantrel.log")};
         cmd::MnuOpenLogFile(f.session);
       },
       all, {G::ValueBoxes, G::Counter, G::Status, G::Lamp, G::Combo, G::Menus}},
  };
  for (const Case& c : cases) {
    Fixture f;
    ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
    const auto before = Revisions(f.session.view);
    c.run(f);
    const std::set<G> moved = Moved(before, f.session.view);
    for (G g : moved) EXPECT_TRUE(c.allowed.count(g)) << c.name << ": group " << static_cast<int>(g) << " moved";
    for (G g : c.must) EXPECT_TRUE(moved.count(g)) << c.name << ": group " << static_cast<int>(g) << " stayed";
    EXPECT_TRUE(f.host.messages.empty()) << c.name << ": " << f.host.messages.front().text;
  }
}

TEST(Commands, DayFilterAndFormLoadMoveTheirGroups) {
  Fixture f;
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Log, {f.Path("pass-vantrel.log")}), 0);
  const TelemetryStore& store = f.session.store;
  const int frames = store.frameCount(), sets = store.wodCount();
  ASSERT_EQ(f.session.view.Combo1.items().size(), 3u);  // "all days", and the pass crosses midnight
  auto before = Revisions(f.session.view);
  ASSERT_TRUE(cmd::Combo1Click(f.session, f.session.view.Combo1.items()[2]));
  std::set<G> moved = Moved(before, f.session.view);
  for (G g : {G::Combo, G::ValueBoxes, G::Counter, G::Messages, G::OrbitSets}) EXPECT_TRUE(moved.count(g));
  EXPECT_LT(store.frameCount(), frames);
  ASSERT_TRUE(cmd::Combo1Click(f.session, "all days"));  // back to the whole file
  EXPECT_EQ(store.frameCount(), frames);
  EXPECT_EQ(store.wodCount(), sets);
  EXPECT_EQ(f.session.view.Combo1.items().size(), 3u);

  before = Revisions(f.session.view);
  cmd::FormLoad(f.session);  // labels as they were, conf.ini missing again
  EXPECT_TRUE(Moved(before, f.session.view).empty());
  ASSERT_EQ(f.host.messages.size(), 1u);
}

TEST(Commands, ScrollBarsPageAndLabelTheSets) {
  Fixture f;
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  const ViewState& view = f.session.view;
  cmd::HScroll1Change(f.session, 7);
  EXPECT_EQ(view.Text2, "#7 / 240");
  cmd::HScroll1Change(f.session, 100000);  // beyond the maximum: the last record
  EXPECT_EQ(view.Text2, "#240 / 240");
  cmd::HScroll2Change(f.session, 3);
  EXPECT_EQ(view.Label4, "3/" + std::to_string(f.session.store.wodCount()));
  cmd::HScroll3Change(f.session, 0);  // below the minimum: set 1
  EXPECT_EQ(view.Label7, "1/" + std::to_string(f.session.store.hrdCount()));
  cmd::MnuShowOnlyValidData(f.session);
  EXPECT_FALSE(view.MnuShowOnlyValidData);
  cmd::MnuShowOnlyValidData(f.session);
  EXPECT_TRUE(view.MnuShowOnlyValidData);
}

TEST(Commands, OrbitSetFilesGoBesideTheInput) {
  Fixture f;
  const auto elsewhere = test::FreshDir("commands-cwd");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere);
  EXPECT_TRUE(cmd::MnuWriteWODCSV(f.session));  // nothing loaded: the working directory
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "vantrel2_wod.csv"));
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  EXPECT_TRUE(cmd::MnuWriteHRDCSVFile(f.session));
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(std::filesystem::exists(f.dir / "vantrel2_hrd.csv"));
  EXPECT_EQ(f.session.view.Text4, (f.dir / "vantrel2_hrd.csv").string() + " has been written");
}

TEST(Commands, NoDialogWhileALoadRuns) {
  Fixture f;
  f.host.chooseResult = std::vector<std::string>{f.Path("pass-vantrel.log")};
  int dialogs = 0;
  f.host.onPump = [&] {
    if (dialogs++ > 0) return;
    f.host.lastFilter.clear();
    cmd::MnuOpenLogFile(f.session);  // refused: no dialog, a message
    EXPECT_TRUE(f.host.lastFilter.empty());
  };
  ASSERT_EQ(cmd::OpenFiles(f.session, SourceFormat::Binary, {f.Path("pass-vantrel.vantrelbin")}), 0);
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].title, "Confirm");
  EXPECT_EQ(f.session.store.frameCount(), 240);
}

TEST(Commands, OpenCommandsShowTheirFilter) {
  Fixture f;
  cmd::MnuOpenCSV(f.session);
  EXPECT_EQ(f.host.lastFilter, "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");
  cmd::MenuFileOpen(f.session);
  EXPECT_EQ(f.host.lastFilter, "Bin Files (*.vantrelbin)|*.vantrelbin|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  EXPECT_EQ(f.session.store.frameCount(), 0);  // cancelled
}

}  // namespace
}  // namespace vantrel
