// File > Follow recording: the window reads a decoder log on while it grows,
// shows the newest record unless the user paged back, and keeps the chosen
// channel and filter.
#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <functional>

#include "state/slots.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
#include "view/frame_view.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class FollowTest : public WindowTest {
 protected:
  void SetUp() override {
    Start();
    const std::filesystem::path whole = WritePass("whole.log", 60);
    log = vantrel::test::ReadFile(whole);
    path = dir / "pass.log";
  }
  // The log up to the end of its line that holds record `records`, or of
  // the header for 0, with a piece of the next line.
  std::string LogUpTo(int records) const {
    std::size_t at = log.find('\n') + 1;
    for (int n = 0; n < records; at = log.find('\n', at) + 1)
      if (log.substr(at, log.find('\n', at) - at).find("VANtrel-1") != std::string::npos) ++n;
    return log.substr(0, at + 40);
  }
  // Appends to the file up to LogUpTo(records), without waking the follower.
  void Write(int records) {
    const std::string bytes = LogUpTo(records);
    const std::string held = vantrel::test::ReadFile(path);
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes.substr(held.size());
  }
  void Grow(int records) {
    Write(records);
    binding.follower().Wake();
  }
  std::string Status() const { return window.statusLine->fullText().toStdString(); }

  std::string log;
  std::filesystem::path path;
};

// File > Close: the window as before the first load, and the recording is
// no longer followed.
TEST_F(FollowTest, CloseEmptiesTheWindowAndEndsFollowing) {
  EXPECT_FALSE(window.closeAction->isEnabled());  // nothing loaded yet
  vantrel::test::WriteText(path, LogUpTo(0));
  Choose({path});
  window.followAction->trigger();
  Grow(10);
  ASSERT_EQ(window.frameCounter->text(), "#10 / 10");
  ASSERT_TRUE(window.closeAction->isEnabled());
  window.closeAction->trigger();
  const auto empty = [this] {
    EXPECT_EQ(session.store.frameCount(), 0);
    EXPECT_EQ(window.windowTitle(), "VANTrel-1 Telemetry Decoder");
    EXPECT_EQ(window.frameCounter->text(), "0 frames");
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(window.timeLabel->text().isEmpty());
    for (int k = 0; k < kRealtimeSlots; ++k)
      if (window.rows[k].valueBox) {
        EXPECT_TRUE(window.rows[k].valueBox->text().isEmpty()) << k;
      }
    EXPECT_EQ(session.charts.historyChart.rowCount, 0);
    EXPECT_EQ(window.dayList->currentText(), "all days");
    EXPECT_FALSE(window.newestButton->isVisibleTo(&window));
    EXPECT_FALSE(window.closeAction->isEnabled());
    EXPECT_FALSE(window.reloadAction->isEnabled());
  };
  empty();
  Grow(25);  // the file grows on; the window stays empty
  empty();
  EXPECT_TRUE(messages.empty());
}

TEST_F(FollowTest, ShowsTheNewestRecordAndKeepsTheUsersChoices) {
  vantrel::test::WriteText(path, LogUpTo(0));
  Choose({path});
  window.followAction->trigger();
  EXPECT_EQ(Status(), "following pass.log: waiting for data");
  EXPECT_EQ(window.windowTitle(), "pass.log (following) - VANTrel-1 Telemetry Decoder");
  EXPECT_FALSE(window.dayList->isEnabled());
  EXPECT_TRUE(window.newestButton->isVisibleTo(&window));
  EXPECT_TRUE(messages.empty());

  Grow(10);
  EXPECT_EQ(window.frameCounter->text(), "#10 / 10");
  EXPECT_EQ(window.timeLabel->text().toStdString(), session.store.Record(10).time);
  // The user's choices: a channel, and the filter the log's start unticked.
  window.rows[20].channelButton->click();
  window.validOnlyAction->trigger();
  ASSERT_TRUE(window.validOnlyAction->isChecked());

  Grow(25);
  EXPECT_EQ(window.frameCounter->text(), "#25 / 25");
  EXPECT_EQ(window.timeLabel->text().toStdString(), session.store.Record(25).time);
  EXPECT_TRUE(window.rows[20].channelButton->isChecked());
  EXPECT_EQ(session.selectedChannel, 20);
  EXPECT_TRUE(window.validOnlyAction->isChecked());
  EXPECT_TRUE(Status().starts_with("following pass.log: 25 frames, last at " + session.store.Record(25).time))
      << Status();
  // The chart grew by the new rows and shows them all.
  EXPECT_NE(session.charts.historyChart.grownFromRevision, 0u);
  EXPECT_EQ(window.historyChart->VisibleKeys().upper, 25.5);
  int valid = 0;
  for (int n = 1; n <= 25; ++n) valid += IsValidRecord(session.store.Record(n));
  EXPECT_EQ(window.historyChart->graph(0)->dataCount(), valid);
  EXPECT_EQ(window.historyChart->graph(0)->data()->at(valid - 1)->value, session.store.Record(25).values[20]);

  // Paged back, the frame view stays; End follows the newest again.
  window.frameSelector->setValue(3);
  Grow(40);
  EXPECT_EQ(window.frameCounter->text(), "#3 / 40");
  window.newestAction->trigger();
  EXPECT_EQ(window.frameCounter->text(), "#40 / 40");

  window.stopFollowingAction->trigger();
  EXPECT_EQ(Status(),
            "stopped following pass.log: 40 frames; the last line of pass.log has no line end yet and "
            "was not read");
  EXPECT_EQ(window.windowTitle(), "pass.log - VANTrel-1 Telemetry Decoder");
  EXPECT_TRUE(window.dayList->isEnabled());
  EXPECT_FALSE(window.newestButton->isVisibleTo(&window));
  // F5 reads the file again as a load, its unfinished last line too.
  window.reloadAction->trigger();
  EXPECT_EQ(session.store.frameCount(), 41);
  EXPECT_TRUE(messages.empty());
}

// What wakes the window's follower without a call of Wake: its file-system
// watcher (the window's wakes, with a poll that never comes round), and its
// poll alone (no watcher). Either sees the appends and the deletion.
struct WakeCase {
  const char* name;
  FileFollower::Wakes wakes;
  std::chrono::milliseconds poll;
};

class FollowWakeTest : public FollowTest, public ::testing::WithParamInterface<WakeCase> {
 protected:
  // Runs the window's events until done holds, 30 s at most (the wake comes
  // within the poll interval, or as soon as the watcher reports the change).
  static bool RunEventsUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer check;
    const QDeadlineTimer deadline(30000);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (done() || deadline.hasExpired()) loop.quit();
    });
    check.start(5);
    if (!done()) loop.exec();
    return done();
  }
};

TEST_P(FollowWakeTest, AppendsAndTheDeletionArePickedUpWithoutAWakeCall) {
  const WakeCase& c = GetParam();
  FileFollower& follower = binding.follower();
  follower.SetWakes(c.wakes, c.poll);
  vantrel::test::WriteText(path, LogUpTo(0));
  follower.Follow(cmd::FollowFile(session, path.string(), SourceFormat::Log));
  ASSERT_TRUE(follower.active());
  for (const int records : {10, 25}) {
    Write(records);
    ASSERT_TRUE(RunEventsUntil([&] { return session.store.frameCount() == records; }))
        << session.store.frameCount() << " records of " << records;
    EXPECT_EQ(session.view.frameCounter.get(), "#" + std::to_string(records) + " / " + std::to_string(records));
  }
  std::filesystem::remove(path);
  ASSERT_TRUE(RunEventsUntil([&] { return !follower.active(); }));
  EXPECT_FALSE(session.view.following.get());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.toStdString(), "pass.log was deleted. Following stopped; the 25 frames decoded stay.");
}

INSTANTIATE_TEST_SUITE_P(Wakes, FollowWakeTest,
                         ::testing::Values(WakeCase{"Watcher", FileFollower::kWatcherAndPoll, std::chrono::hours(1)},
                                           WakeCase{"Poll", FileFollower::kPoll, std::chrono::milliseconds(20)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantrel::ui::test
