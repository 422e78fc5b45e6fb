// The window renders the session and forwards its events to the commands.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <optional>
#include <set>

#include "cli/headless_host.h"
#include "state/slots.h"

#include "ui/chart_view.h"
#include "view/frame_view.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

QColor Colour(Rgb c) { return QColor(c.r, c.g, c.b); }
QColor BoxBackground(const QLineEdit* box) { return box->palette().color(QPalette::Base); }
// The fitter messages as the window shows them: one line per CR LF.
QString Shown(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).replace("\r\n", "\n");
}

class BindingTest : public WindowTest {
 protected:
  // Loads a binary recording of `frames` frames through "Open Binary File".
  void LoadBinary(int frames, int secondSatelliteEvery = 0) {
    Start();
    recording = WritePass("pass.vantrelbin", frames, secondSatelliteEvery);
    Choose({recording});
    window.openBinaryAction->trigger();
  }

  void ExpectFrameViewShowsState() {
    const ViewState& view = session.view;
    for (int k = 0; k < kChannelSlots; ++k) {
      if (window.rows[k].valueBox) {
        EXPECT_EQ(window.rows[k].valueBox->text().toStdString(), view.valueBox[k].get()) << k;
      }
    }
    EXPECT_EQ(window.frameCounter->text().toStdString(), view.frameCounter.get());
    EXPECT_EQ(window.validityLamp->palette().color(QPalette::Window), Colour(view.validityLamp));
    EXPECT_EQ(window.validityText->text().toStdString(), view.validityText.get());
    EXPECT_EQ(window.timeLabel->text().toStdString(), view.timeLabel.get());
    EXPECT_EQ(window.frameSelector->value(), view.frameSelector.value());
    EXPECT_EQ(window.frameSelector->maximum(), view.frameSelector.max());
  }

  std::filesystem::path recording;
};

TEST_F(BindingTest, LoadThroughTheDialogShowsTheFirstFrameAndChannelFive) {
  LoadBinary(30);
  ASSERT_EQ(dialogFilters.size(), 1u);
  EXPECT_EQ(dialogFilters[0], "Bin Files (*.vantrelbin);;Text Files (*.txt);;All Files (*)");
  ASSERT_EQ(session.store.frameCount(), 30);
  EXPECT_EQ(window.frameCounter->text(), "#1 / 30");
  EXPECT_EQ(window.statusLine->fullText().toStdString(), recording.string());
  EXPECT_EQ(window.statusLine->toolTip(), window.statusLine->fullText());
  EXPECT_EQ(window.windowTitle(), "pass.vantrelbin - VANTrel-1 Telemetry Decoder");
  EXPECT_FALSE(window.rows[0].valueBox->text().isEmpty());
  EXPECT_FALSE(window.validityText->text().isEmpty());
  EXPECT_NE(window.validityLamp->palette().color(QPalette::Window), Colour(kLampSilver));
  ExpectFrameViewShowsState();
  // Channel 5 is chosen: its button alone, its box highlighted, its caption.
  EXPECT_EQ(window.channelButtons->checkedId(), 5);
  EXPECT_EQ(window.historyChartCaption->title(), "Total system Curr (mA)");
  EXPECT_EQ(BoxBackground(window.rows[5].valueBox), Colour(kSelectedYellow));
  EXPECT_EQ(BoxBackground(window.rows[4].valueBox), Colour(kWhite));
  // Its history is charted: a bar for each record but those left out as invalid.
  ASSERT_GT(window.historyChart->graphCount(), 0);
  const std::vector<double>& values = session.charts.historyChart.series[0].values;
  EXPECT_EQ(window.historyChart->graph(0)->dataCount(),
            std::count_if(values.begin(), values.end(), [](double v) { return !IsNoValue(v); }));
  EXPECT_EQ(session.charts.historyChart.rowCount, 30);
  // The next dialog opens in the folder of this batch.
  Cancel();
  window.openBinaryAction->trigger();
  EXPECT_EQ(dialogFolders.back().toStdString(), dir.string());
}

TEST_F(BindingTest, PagingRewritesOnlyTheFrameView) {
  LoadBinary(30);
  const std::set<const QObject*> frameView = [&] {
    std::set<const QObject*> widgets = {window.frameCounter, window.frameSelector, window.validityLamp,
                                        window.validityText, window.timeLabel};
    for (const ChannelRow& row : window.rows)
      if (row.valueBox) widgets.insert(row.valueBox);
    return widgets;
  }();
  window.frameSelector->setValue(7);  // as a user's move does
  EXPECT_EQ(window.frameCounter->text(), "#7 / 30");
  ExpectFrameViewShowsState();
  ASSERT_FALSE(binding.lastTouched().empty());
  for (const QObject* touched : binding.lastTouched())
    EXPECT_TRUE(frameView.count(touched)) << touched->objectName().toStdString();
  // Rendering again without a change touches nothing.
  binding.Render();
  EXPECT_TRUE(binding.lastTouched().empty());
}

// Page Up and Page Down move by a tenth of the frames.
TEST_F(BindingTest, FrameSelectorFollowsTheKeyboard) {
  LoadBinary(30);
  EXPECT_EQ(window.frameSelector->pageStep(), 3);
  struct Case {
    Qt::Key key;
    int expected;
  };
  const Case cases[] = {{Qt::Key_End, 30},      {Qt::Key_Left, 29}, {Qt::Key_PageUp, 26},
                        {Qt::Key_PageDown, 29}, {Qt::Key_Home, 1},  {Qt::Key_Right, 2}};
  for (const Case& c : cases) {
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QCoreApplication::sendEvent(window.frameSelector, &press);
    EXPECT_EQ(window.frameCounter->text(), QString("#%1 / 30").arg(c.expected)) << c.key;
  }
}

TEST_F(BindingTest, GoToBoxMovesTheSelectorOrSaysWhyNot) {
  LoadBinary(30);
  window.frameSelector->setValue(4);
  struct Case {
    const char* typed;
    int frame;           // where the selector stands then
    const char* status;  // the status line then
  };
  const Case cases[] = {
      {"17", 17, "before"},
      {" 30 ", 30, "before"},
      {"31", 30, "there is no frame 31; the loaded files hold 30 frames, numbered 1 to 30"},
      {"0", 30, "there is no frame 0; the loaded files hold 30 frames, numbered 1 to 30"},
      {"1x", 30, "1x is no frame number and no time (hh:mm:ss or YYYY-MM-DD hh:mm:ss)"},
      {"", 30, "before"},
      {"1", 1, "before"},
  };
  for (const Case& c : cases) {
    session.view.statusLine = "before";
    window.frameGoTo->setText(c.typed);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window.frameGoTo, &enter);
    EXPECT_EQ(window.frameSelector->value(), c.frame) << c.typed;
    EXPECT_EQ(window.frameCounter->text(), QString("#%1 / 30").arg(c.frame)) << c.typed;
    EXPECT_EQ(window.statusLine->fullText(), c.status) << c.typed;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(BindingTest, ChoosingAChannelMovesCaptionHighlightAndButton) {
  LoadBinary(12);  // a WOD set: its channel buttons are not greyed
  window.rows[16].channelButton->click();
  EXPECT_EQ(window.historyChartCaption->title(), "Sun Sensor X+ (lux)");
  EXPECT_EQ(window.channelButtons->checkedId(), 16);
  EXPECT_EQ(BoxBackground(window.rows[16].valueBox), Colour(kSelectedYellow));
  EXPECT_EQ(BoxBackground(window.rows[5].valueBox), Colour(kWhite));
  int chosen = 0;
  for (const QAbstractButton* b : window.channelButtons->buttons()) chosen += b->isChecked();
  EXPECT_EQ(chosen, 1);
  // A WOD channel: no unit, no value box; every box turns white.
  window.rows[62].channelButton->click();
  EXPECT_EQ(window.historyChartCaption->title(), "MSE Temp BP");
  EXPECT_EQ(window.channelButtons->checkedId(), 62);
  EXPECT_EQ(BoxBackground(window.rows[16].valueBox), Colour(kWhite));
}

TEST_F(BindingTest, FitterMessagesAreAppendedNotReset) {
  LoadBinary(120);
  const std::string& text = session.view.fitterMessages.text();
  ASSERT_FALSE(text.empty());
  // They are laid out when their page shows.
  EXPECT_TRUE(window.fitterMessages->toPlainText().isEmpty());
  window.show();
  window.tabs->setCurrentIndex(1);
  EXPECT_EQ(window.fitterMessages->toPlainText(), Shown(text));
  // Marks the first block: a reset would make a new one.
  window.fitterMessages->document()->firstBlock().setUserState(42);
  const std::size_t before = text.size();
  // SatNOGS files add to what the window holds, messages included.
  Choose({WritePass("more.csv", 120)});
  window.openSatnogsAction->trigger();
  const std::string& after = session.view.fitterMessages.text();
  ASSERT_GT(after.size(), before);
  EXPECT_EQ(window.fitterMessages->document()->firstBlock().userState(), 42);
  EXPECT_EQ(window.fitterMessages->toPlainText(), Shown(after));
  // A new binary load clears them.
  Choose({recording});
  window.openBinaryAction->trigger();
  EXPECT_EQ(window.fitterMessages->document()->firstBlock().userState(), -1);
}

TEST_F(BindingTest, CancelledDialogChangesNothing) {
  LoadBinary(10);
  window.frameSelector->setValue(4);
  const std::vector<QString> boxes = ValueBoxTexts();
  const QString counter = window.frameCounter->text(), status = window.statusLine->text(),
                messagesText = window.fitterMessages->toPlainText();
  for (QAction* open : {window.openBinaryAction, window.openLogAction, window.openSatnogsAction}) {
    Cancel();
    open->trigger();
    EXPECT_TRUE(binding.lastTouched().empty()) << open->text().toStdString();
  }
  EXPECT_EQ(session.store.frameCount(), 10);
  EXPECT_EQ(ValueBoxTexts(), boxes);
  EXPECT_EQ(window.frameCounter->text(), counter);
  EXPECT_EQ(window.statusLine->text(), status);
  EXPECT_EQ(window.fitterMessages->toPlainText(), messagesText);
  EXPECT_TRUE(messages.empty());
}

TEST_F(BindingTest, DroppedFilesLoadAsOneBatch) {
  Start();
  const auto a = WritePass("a.vantrelbin", 10), b = WritePass("b.vantrelbin", 15);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(b.string())),
                QUrl::fromLocalFile(QString::fromStdString(a.string()))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  EXPECT_EQ(session.store.frameCount(), 25);
  EXPECT_EQ(window.frameCounter->text(), "#1 / 25");
  EXPECT_EQ(window.statusLine->fullText().toStdString(), b.string());  // sorted: b last
  EXPECT_EQ(window.windowTitle(), "b.vantrelbin +1 - VANTrel-1 Telemetry Decoder");
  EXPECT_TRUE(dialogFilters.empty());
}

// A log and a SatNOGS file given together: each read with its reader into one
// store, also again with F5, from the recent files and after a day pick.
TEST_F(BindingTest, MixedBatchLoadsEachFileWithItsReader) {
  Start();
  // 23:30 on, a frame every 15 s: 120 frames on the first day, 80 on the next.
  const auto log = WritePass("a.log", 200), csv = WritePass("b.csv", 20);
  binding.OpenFiles({QString::fromStdString(csv.string()), QString::fromStdString(log.string())});
  const auto loaded = [this](int frames, const char* title) {
    EXPECT_EQ(session.store.frameCount(), frames);
    EXPECT_EQ(window.frameCounter->text(), QString("#1 / %1").arg(frames));
    EXPECT_EQ(window.windowTitle().toStdString(), std::string(title) + " - VANTrel-1 Telemetry Decoder");
  };
  loaded(220, "b.csv +1 (log, satnogs)");
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
  ASSERT_EQ(window.RecentEntries().size(), 1);
  EXPECT_EQ(window.RecentEntries().front()->text(), "a.log +1 (log, satnogs)");

  // A day pick: the log's lines of that day; the title names the log and the day.
  ASSERT_EQ(window.dayList->count(), 3);
  window.dayList->activated(2);
  loaded(80, "a.log (day 15.03.2026)");
  window.reloadAction->trigger();
  loaded(80, "a.log (day 15.03.2026)");
  window.dayList->activated(0);  // all days: the whole batch again
  loaded(220, "b.csv +1 (log, satnogs)");

  // The open dialog keeps its reader: the SatNOGS file as frames holds none.
  Choose({csv});
  window.openBinaryAction->trigger();
  EXPECT_EQ(session.store.frameCount(), 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front().text, "no Vantrel-1 telemetry found");
  messages.clear();
  window.RecentEntries().back()->trigger();
  loaded(220, "b.csv +1 (log, satnogs)");
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// Close empties the orbit-set views too; the recent files keep the batch.
TEST_F(BindingTest, CloseEmptiesTheStoreAndEveryView) {
  Start();
  Choose({WritePass("pass.vantrelbin", 40, 4)});
  window.openBinaryAction->trigger();
  ASSERT_GT(session.store.wodCount(), 0);
  window.rows[kFirstWodSlot].channelButton->click();  // the WOD set's group chart
  ASSERT_GT(session.charts.wodChart.rowCount, 0);
  window.closeAction->trigger();
  EXPECT_EQ(session.store.frameCount(), 0);
  EXPECT_EQ(session.store.wodCount(), 0);
  EXPECT_EQ(session.charts.wodChart.rowCount, 0);
  EXPECT_EQ(session.charts.historyChart.rowCount, 0);
  EXPECT_TRUE(window.fitterMessages->toPlainText().isEmpty());
  EXPECT_EQ(window.wodSetPosition->text(), "1/1");
  EXPECT_EQ(window.windowTitle(), "VANTrel-1 Telemetry Decoder");
  EXPECT_EQ(window.frameCounter->text(), "0 frames");
  EXPECT_EQ(window.RecentEntries().size(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(BindingTest, LoadCommandsAreGreyedDuringALoad) {
  Start();
  const auto first = WritePass("first.vantrelbin", 200);
  Choose({first});
  // While the first batch loads, its event pump runs a second open command.
  bool greyed = false;
  onDialog = [this, &greyed] {
    onDialog = nullptr;
    QTimer::singleShot(0, &window, [this, &greyed] {
      greyed = !window.openLogAction->isEnabled() && !window.showRawAction->isEnabled() && !window.dayList->isEnabled();
      window.openLogAction->trigger();
    });
  };
  window.openBinaryAction->trigger();
  EXPECT_TRUE(greyed);
  EXPECT_EQ(dialogFilters.size(), 1u);  // no second dialog
  EXPECT_EQ(session.store.frameCount(), 200);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(cmd::IsLoading(session));
  EXPECT_TRUE(window.openBinaryAction->isEnabled());
  EXPECT_TRUE(window.dayList->isEnabled());
}

TEST_F(BindingTest, ExitDuringALoadEndsAtOnce) {
  int exits = 0;
  binding.exitDuringLoad = [&] { ++exits; };
  Start();
  Choose({WritePass("pass.vantrelbin", 50)});
  onDialog = [this] {
    onDialog = nullptr;
    QTimer::singleShot(0, &window, [this] { window.exitAction->trigger(); });
  };
  window.show();
  window.openBinaryAction->trigger();
  EXPECT_EQ(exits, 1);
  // Without a load, Exit closes the window.
  window.exitAction->trigger();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(BindingTest, RawValuesShowPlainIntegers) {
  LoadBinary(30, 3);
  window.showRawAction->trigger();
  ASSERT_TRUE(session.rawMode);
  EXPECT_EQ(window.windowTitle(), "pass.vantrelbin (Vantrel-2 raw values) - VANTrel-1 Telemetry Decoder");
  ExpectFrameViewShowsState();
  for (int k = 0; k < 60; ++k) {
    if (!window.rows[k].valueBox) continue;
    bool isInteger = false;
    window.rows[k].valueBox->text().toLongLong(&isInteger);
    EXPECT_TRUE(isInteger) << k << " " << window.rows[k].valueBox->text().toStdString();
  }
}

// A message at the end of a load stands over the finished window: when its
// box opens, the counter, the value boxes and the chart show the load.
TEST_F(BindingTest, MessageAtTheEndOfALoadOpensOverTheRenderedWindow) {
  LoadBinary(40);
  struct Seen {
    QString text, counter;
    bool valueBoxesShown;
    int chartRows;
  };
  std::vector<Seen> seen;
  host.messageBox = [&](const QString& text, const QString&, MessageIcon) {
    bool shown = true;
    for (int k = 0; k < kRealtimeSlots; ++k)
      if (window.rows[k].valueBox)
        shown = shown && window.rows[k].valueBox->text().toStdString() == session.view.valueBox[k].get();
    const int rows = window.historyChart->graphCount() > 0 ? window.historyChart->graph(0)->dataCount() : 0;
    seen.push_back({text, window.frameCounter->text(), shown, rows});
  };
  // A recording without a frame of the first satellite empties the window.
  vantrel::test::WriteBytes(dir / "other.vantrelbin", {vantrel::test::MakeFrame(0x41)});
  Choose({dir / "other.vantrelbin"});
  window.openBinaryAction->trigger();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "no Vantrel-1 telemetry found");
  EXPECT_EQ(seen[0].counter, "0 frames");
  EXPECT_TRUE(seen[0].valueBoxesShown);
  EXPECT_EQ(seen[0].chartRows, 0);

  // A full store refuses the frames of a SatNOGS file added to it.
  while (session.store.frameCount() < kMaxRecords) {
    RealtimeRecord& record = session.store.AppendRecord();
    record.values[kValidEpsSlot] = record.values[kValidPaSlot] = 1;  // charted under "Show only valid data"
  }
  Choose({WritePass("pass.csv", 3)});
  window.openSatnogsAction->trigger();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].text.startsWith("The store holds no more frames")) << seen[1].text.toStdString();
  EXPECT_EQ(seen[1].counter, "#1 / 50000");
  EXPECT_TRUE(seen[1].valueBoxesShown);
  EXPECT_EQ(seen[1].chartRows, kMaxRecords);

  // A file of many blocks of no satellite may be no recording: said over
  // its frames, which stay.
  std::vector<vantrel::test::Frame> frames(6, vantrel::test::MakeFrame(0x80));
  frames.push_back(vantrel::test::MakeFrame(0x00));
  frames.push_back(vantrel::test::MakeFrame(0xC0));
  vantrel::test::WriteBytes(dir / "picture.png", frames);
  Choose({dir / "picture.png"});
  window.openBinaryAction->trigger();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].text, "picture.png does not look like a Vantrel recording: 2 of 8 blocks have no known header");
  EXPECT_EQ(seen[2].counter, "#1 / 6");
  EXPECT_TRUE(seen[2].valueBoxesShown);
}

// A recording without a record shows none: empty value boxes, a silver lamp
// without text, "0 frames"; Write TLM File has no frame to report.
TEST_F(BindingTest, EmptyRecordingShowsNoFrame) {
  LoadBinary(30);
  vantrel::test::WriteText(dir / "empty.vantrelbin", "");
  Choose({dir / "empty.vantrelbin"});
  window.openBinaryAction->trigger();
  ASSERT_EQ(session.store.frameCount(), 0);
  for (int k = 0; k < kRealtimeSlots; ++k)
    if (window.rows[k].valueBox) {
      EXPECT_TRUE(window.rows[k].valueBox->text().isEmpty()) << k;
    }
  EXPECT_EQ(window.validityLamp->palette().color(QPalette::Window), Colour(kLampSilver));
  EXPECT_TRUE(window.validityText->text().isEmpty());
  EXPECT_TRUE(window.timeLabel->text().isEmpty());
  EXPECT_EQ(window.frameCounter->text(), "0 frames");

  window.exportReportAction->trigger();
  EXPECT_EQ(window.statusLine->fullText(), "there is no frame 1; the loaded files hold no frames");
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.tlm"));
}

// Raw records have no validity flags: the lamp and the filter say so until
// an open command ends raw mode.
TEST_F(BindingTest, RawModeIsShownUntilAnotherFileIsOpened) {
  LoadBinary(30, 3);
  window.showRawAction->trigger();
  EXPECT_EQ(window.validityLamp->palette().color(QPalette::Window), Colour(kLampSilver));
  EXPECT_EQ(window.validityText->text(), "raw values");
  EXPECT_FALSE(window.validOnlyAction->isEnabled());
  EXPECT_TRUE(window.statusLine->fullText().endsWith("pass.vantrelbin (raw values)"));
  EXPECT_TRUE(window.windowTitle().startsWith("pass.vantrelbin (Vantrel-2 raw values) - "));

  Choose({WritePass("pass.log", 30)});
  window.openLogAction->trigger();
  ASSERT_FALSE(session.rawMode);
  EXPECT_NE(window.validityLamp->palette().color(QPalette::Window), Colour(kLampSilver));
  EXPECT_TRUE(window.validityText->text().startsWith("telemetry "));
  EXPECT_TRUE(window.validOnlyAction->isEnabled());
  EXPECT_EQ(window.windowTitle(), "pass.log - VANTrel-1 Telemetry Decoder");
}

// "Show Raw Values" is ticked while raw values are shown, with the note above
// the values; the chart's statistics count the raw values drawn whatever
// "Show only valid data" says. Clearing the tick reads the batch again
// calibrated; a refused tick stays clear.
TEST_F(BindingTest, RawValuesTickNoteAndCalibratedAgain) {
  LoadBinary(30, 3);
  const int calibrated = session.store.frameCount();
  ASSERT_TRUE(window.showRawAction->isCheckable());
  EXPECT_FALSE(window.showRawAction->isChecked());
  EXPECT_FALSE(window.rawValuesNote->isVisibleTo(&window));

  window.showRawAction->trigger();
  ASSERT_TRUE(session.rawMode);
  EXPECT_TRUE(window.showRawAction->isChecked());
  EXPECT_TRUE(window.rawValuesNote->isVisibleTo(&window));
  EXPECT_EQ(window.rawValuesNote->text(), "raw counts of Vantrel-2");
  EXPECT_TRUE(session.view.validOnly.get());  // greyed, and the raw records keep out of its way
  const int raw = session.store.frameCount();
  ASSERT_GT(raw, 0);
  const QString stats = window.chartStatistics->text();
  EXPECT_FALSE(stats.contains("no value in view")) << stats.toStdString();
  EXPECT_TRUE(stats.endsWith(QString("(%1 values)").arg(raw))) << stats.toStdString();
  EXPECT_EQ(window.rows[5].channelLabel->text(), "Total system Curr");  // the catalogue's names and units stay
  EXPECT_EQ(window.rows[5].unitLabel->text(), "mA");

  window.showRawAction->trigger();
  EXPECT_FALSE(session.rawMode);
  EXPECT_FALSE(window.showRawAction->isChecked());
  EXPECT_FALSE(window.rawValuesNote->isVisibleTo(&window));
  EXPECT_EQ(session.store.frameCount(), calibrated);
  EXPECT_EQ(window.validityText->text().left(10), "telemetry ");
  EXPECT_EQ(window.windowTitle(), "pass.vantrelbin - VANTrel-1 Telemetry Decoder");
  ExpectFrameViewShowsState();

  // A log has no raw values: the refusal leaves the tick clear.
  Choose({WritePass("pass.log", 10)});
  window.openLogAction->trigger();
  messages.clear();
  window.showRawAction->trigger();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(session.rawMode);
  EXPECT_FALSE(window.showRawAction->isChecked());
}

TEST(WindowTitle, NamesTheLastFileOfTheBatch) {
  struct Case {
    std::vector<std::string> batch;
    bool raw;
    const char* title;
    std::vector<std::string> dayFiles = {};  // a day pick's log files
  };
  const Case cases[] = {
      {{}, false, "VANTrel-1 Telemetry Decoder"},
      {{"/data/pass-vantrel.log"}, false, "pass-vantrel.log - VANTrel-1 Telemetry Decoder"},
      {{"/data/a.log", "/data/b.log", "/data/pass-vantrel.log"},
       false,
       "pass-vantrel.log +2 - VANTrel-1 Telemetry Decoder"},
      {{"/data/pass 1.vantrelbin"}, true, "pass 1.vantrelbin (Vantrel-2 raw values) - VANTrel-1 Telemetry Decoder"},
      {{"/data/a.vantrelbin", "/data/b.vantrelbin"},
       true,
       "b.vantrelbin (Vantrel-2 raw values) +1 - VANTrel-1 Telemetry Decoder"},
      {{"/data/a.log", "/data/b.csv", "/data/c.vantrelbin"},
       false,
       "c.vantrelbin +2 (binary, log, satnogs) - VANTrel-1 Telemetry Decoder"},
      {{"/data/a.log", "/data/b.log", "/data/c.csv"},
       false,
       "a.log, b.log (day 15.03.2026) - VANTrel-1 Telemetry Decoder",
       {"/data/a.log", "/data/b.log"}},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    Session session(host);
    session.batchPaths = c.batch;
    if (!c.batch.empty()) session.currentPath = c.batch.back();
    session.rawMode = c.raw;
    session.dayFiles = c.dayFiles;
    session.view.chosenDay = "15.03.2026";
    EXPECT_EQ(WindowTitle(session).toStdString(), c.title);
  }
}

// The history chart's tool tip gives a real-time channel's value as its
// value box does, in raw mode too.
TEST_F(BindingTest, HistoryToolTipShowsValuesAsTheValueBoxes) {
  LoadBinary(30, 3);
  window.resize(1340, 690);
  window.show();
  window.validOnlyAction->trigger();  // invalid frames charted as they are
  const int frame = 7;
  window.frameSelector->setValue(frame);
  // An orbit-data channel: its samples with two decimals (before the raw
  // values, which hold no HRD set: its buttons are greyed then).
  window.rows[kFirstHrdSlot].channelButton->click();
  const QString tip = window.historyChart->ToolTipAt(window.historyChart->axisRect()->center());
  EXPECT_TRUE(tip.contains(QRegularExpression("\n-?\\d+[.,]\\d\\d$"))) << tip.toStdString();
  for (const bool raw : {false, true}) {
    if (raw) window.showRawAction->trigger();
    ASSERT_EQ(session.rawMode, raw);
    window.frameSelector->setValue(frame);
    for (const int slot : {5, 16, kResetCauseSlot, kPptModeSlot, kValidEpsSlot, kEclipseModeSlot, 42}) {
      SCOPED_TRACE(slot);
      window.rows[slot].channelButton->click();
      ChartView& chart = *window.historyChart;
      chart.replot(QCustomPlot::rpImmediateRefresh);
      const QPoint at(static_cast<int>(chart.xAxis->coordToPixel(frame)), chart.axisRect()->center().y());
      const QStringList lines = chart.ToolTipAt(at).split('\n');
      ASSERT_EQ(lines.size(), 2);
      EXPECT_EQ(lines[1], window.rows[slot].valueBox->text());
    }
  }
}

TEST(ElideFolders, KeepsFileNamesAndWordsWhole) {
  const QFontMetrics metrics(BodyFont());
  const QString folder = "/home/operator/ground station/recordings/2026/march/";
  struct Case {
    QString text;
    QString kept;  // the end that stays whole
  };
  const Case cases[] = {
      {folder + "pass-vantrel.log", "/pass-vantrel.log"},
      {folder + "vantrel_pass1.bmp converted and saved", "/vantrel_pass1.bmp converted and saved"},
      {folder + "vantrel_pass2.log was not written by this program and has been kept; " + folder +
           "vantrel_pass2-2.png converted and saved",
       "/vantrel_pass2-2.png converted and saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const int whole = metrics.horizontalAdvance(c.text);
    EXPECT_EQ(ElideFolders(c.text, metrics, whole), c.text);  // it fits: as it is
    for (const int width : {whole * 3 / 4, whole * 2 / 3}) {
      const QString shown = ElideFolders(c.text, metrics, width);
      EXPECT_LE(metrics.horizontalAdvance(shown), width);
      EXPECT_TRUE(shown.startsWith("/h")) << shown.toStdString();
      EXPECT_TRUE(shown.endsWith(c.kept)) << shown.toStdString();
      EXPECT_TRUE(shown.contains(QChar(0x2026)));
    }
  }
  // The words between two paths stay whole too.
  const QString two = cases[2].text;
  EXPECT_TRUE(ElideFolders(two, metrics, metrics.horizontalAdvance(two) / 2)
                  .contains("/vantrel_pass2.log was not written by this program and has been kept; /"));
  // Without a folder nothing is left out.
  EXPECT_EQ(ElideFolders("no input file", metrics, 10), "no input file");
}

// A long status text fits the status line at any width of the window; the
// tool tip holds it whole.
TEST_F(BindingTest, StatusLineShortensFoldersToFit) {
  Start();
  window.resize(1340, 690);
  window.show();
  const std::string path = "/home/operator/" + std::string(150, 'x') + "/ground station/recordings/2026/march/" +
                           std::string(40, 'y') + "/pass-vantrel.log";
  session.view.statusLine = path + " could not be written";
  binding.Render();
  StatusLine& line = *window.statusLine;
  EXPECT_EQ(line.toolTip().toStdString(), path + " could not be written");
  EXPECT_NE(line.text(), line.toolTip());
  EXPECT_TRUE(line.text().endsWith("/pass-vantrel.log could not be written"));
  EXPECT_LE(line.fontMetrics().horizontalAdvance(line.text()), line.textRoom());
  window.resize(3200, 690);  // room enough beside the frame selector: whole
  QCoreApplication::processEvents();
  EXPECT_EQ(line.text(), line.toolTip());
}

// Every set of a recording of more than a hundred sets of each kind is held
// and can be chosen; no message box stops the load.
TEST_F(BindingTest, EverySetOfALongRecordingCanBeChosen) {
  LoadBinary(2500);
  EXPECT_TRUE(messages.empty());
  const int wod = session.store.wodCount();
  const int hrd = session.store.hrdCount();
  ASSERT_GT(wod, 100);
  ASSERT_GT(hrd, 100);
  EXPECT_EQ(window.wodSetSelector->maximum(), wod);
  EXPECT_EQ(window.hrdSetSelector->maximum(), hrd);
  window.rows[64].channelButton->click();  // a WOD channel: the chart shows the chosen set
  window.wodSetSelector->setValue(wod);
  EXPECT_EQ(window.wodSetPosition->text(), QString("%1/%1").arg(wod));
  EXPECT_EQ(window.timeLabel->text().toStdString(), session.store.Wod(wod).time);
}

// The value a graph plots at a row: std::nullopt where it has no point
// there (a bar left out) or a NaN one (a break in the line).
std::optional<double> PlottedAt(const QCPGraph& graph, int row) {
  const auto point = graph.data()->findBegin(row - 0.5, false);
  if (point == graph.data()->constEnd() || point->key >= row + 0.5 || std::isnan(point->value)) return std::nullopt;
  return point->value;
}

// Records left out as invalid are gaps in the history chart, in either
// style; clearing "Show only valid data" charts them at once.
TEST_F(BindingTest, InvalidRecordsAreGapsInTheHistoryChart) {
  Start();
  gen::SimConfig config;
  config.frames = 12;
  gen::SimPass pass = gen::SimulatePass(config);
  const gen::RealtimeField& eps = gen::FirstSatelliteLayout()[kValidEpsSlot];
  for (int n : {4, 5, 9}) vantrel::test::SetBlockBits(pass.frames[n - 1].bytes, eps.firstBit, eps.width, 0);
  recording = dir / "gaps.vantrelbin";
  gen::WriteBinaryRecording(recording, pass);
  Choose({recording});
  window.openBinaryAction->trigger();
  ASSERT_EQ(session.store.frameCount(), 12);
  ASSERT_TRUE(window.validOnlyAction->isChecked());

  const int slot = session.selectedChannel;
  auto plotted = [this] {
    std::vector<std::optional<double>> rows;
    for (int n = 1; n <= 12; ++n) rows.push_back(PlottedAt(*window.historyChart->graph(0), n));
    return rows;
  };
  std::vector<std::optional<double>> all, validOnly;
  for (int n = 1; n <= 12; ++n) {
    const RealtimeRecord& record = session.store.Record(n);
    all.push_back(record.values[slot]);
    validOnly.push_back(IsValidRecord(record) ? all.back() : std::nullopt);
  }
  const auto gaps = std::count(validOnly.begin(), validOnly.end(), std::nullopt);
  ASSERT_GE(gaps, 3);  // the frames made invalid, and any the pass has of its own
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bars" : "lines");
    if (window.chartBars->isChecked() != bars) window.chartBars->click();
    ASSERT_EQ(session.view.chartBars.get(), bars);
    EXPECT_EQ(plotted(), validOnly);
    EXPECT_EQ(window.historyChart->graph(0)->data()->size(), bars ? 12 - gaps : 12);  // lines keep NaN points
  }

  window.validOnlyAction->trigger();
  EXPECT_EQ(plotted(), all);
}

TEST_F(BindingTest, MenuChecksAndChartStyleFollowTheState) {
  Start();
  window.validOnlyAction->trigger();
  EXPECT_FALSE(session.view.validOnly.get());
  EXPECT_FALSE(window.validOnlyAction->isChecked());
  window.validOnlyAction->trigger();
  EXPECT_TRUE(window.validOnlyAction->isChecked());
  window.chartBars->click();
  EXPECT_FALSE(session.view.chartBars.get());
  EXPECT_FALSE(window.chartBars->isChecked());
}

}  // namespace
}  // namespace vantrel::ui::test
