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
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <set>

#include "ui/chart_view.h"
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
    form.MenuFileOpen->trigger();
  }

  void ExpectFrameViewShowsState() {
    const ViewState& view = session.view;
    for (int k = 0; k < kChannelSlots; ++k) {
      if (form.rows[k].Text1) {
        EXPECT_EQ(form.rows[k].Text1->text().toStdString(), view.Text1[k].get()) << k;
      }
    }
    EXPECT_EQ(form.Text2->text().toStdString(), view.Text2.get());
    EXPECT_EQ(form.Shape1->palette().color(QPalette::Window), Colour(view.Shape1));
    EXPECT_EQ(form.Label3->text().toStdString(), view.Label3.get());
    EXPECT_EQ(form.Label8->text().toStdString(), view.Label8.get());
    EXPECT_EQ(form.HScroll1->value(), view.HScroll1.value());
    EXPECT_EQ(form.HScroll1->maximum(), view.HScroll1.max());
  }

  std::filesystem::path recording;
};

TEST_F(BindingTest, LoadThroughTheDialogShowsTheFirstFrameAndChannelFive) {
  LoadBinary(30);
  ASSERT_EQ(dialogFilters.size(), 1u);
  EXPECT_EQ(dialogFilters[0], "Bin Files (*.vantrelbin);;Text Files (*.txt);;All Files (*)");
  ASSERT_EQ(session.store.frameCount(), 30);
  EXPECT_EQ(form.Text2->text(), "#1 / 30");
  EXPECT_EQ(form.Text4->text().toStdString(), recording.string());
  EXPECT_EQ(form.Text4->toolTip(), form.Text4->text());
  EXPECT_FALSE(form.rows[0].Text1->text().isEmpty());
  EXPECT_FALSE(form.Label3->text().isEmpty());
  EXPECT_NE(form.Shape1->palette().color(QPalette::Window), Colour(kLampSilver));
  ExpectFrameViewShowsState();
  // Channel 5 is chosen: its button alone, its box highlighted, its caption.
  EXPECT_EQ(form.Option1->checkedId(), 5);
  EXPECT_EQ(form.Frame1->title(), "Total system Curr (mA)");
  EXPECT_EQ(BoxBackground(form.rows[5].Text1), Colour(kSelectedYellow));
  EXPECT_EQ(BoxBackground(form.rows[4].Text1), Colour(kWhite));
  // Its history is charted.
  ASSERT_GT(form.MSChart1->graphCount(), 0);
  EXPECT_EQ(form.MSChart1->graph(0)->dataCount(), session.charts.MSChart1.rowCount);
  EXPECT_EQ(session.charts.MSChart1.rowCount, 30);
  // The next dialog opens in the folder of this batch.
  Cancel();
  form.MenuFileOpen->trigger();
  EXPECT_EQ(dialogFolders.back().toStdString(), dir.string());
}

TEST_F(BindingTest, PagingRewritesOnlyTheFrameView) {
  LoadBinary(30);
  const std::set<const QObject*> frameView = [&] {
    std::set<const QObject*> widgets = {form.Text2, form.HScroll1, form.Shape1, form.Label3, form.Label8};
    for (const ChannelRow& row : form.rows)
      if (row.Text1) widgets.insert(row.Text1);
    return widgets;
  }();
  form.HScroll1->setValue(7);  // as a user's move does
  EXPECT_EQ(form.Text2->text(), "#7 / 30");
  ExpectFrameViewShowsState();
  ASSERT_FALSE(binding.lastTouched().empty());
  for (const QObject* touched : binding.lastTouched())
    EXPECT_TRUE(frameView.count(touched)) << touched->objectName().toStdString();
  // Rendering again without a change touches nothing.
  binding.Render();
  EXPECT_TRUE(binding.lastTouched().empty());
}

TEST_F(BindingTest, FrameSelectorFollowsTheKeyboard) {
  LoadBinary(30);
  struct Case {
    Qt::Key key;
    int expected;
  };
  const Case cases[] = {{Qt::Key_End, 30},      {Qt::Key_Left, 29}, {Qt::Key_PageUp, 19},
                        {Qt::Key_PageDown, 29}, {Qt::Key_Home, 1},  {Qt::Key_Right, 2}};
  for (const Case& c : cases) {
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QCoreApplication::sendEvent(form.HScroll1, &press);
    EXPECT_EQ(form.Text2->text(), QString("#%1 / 30").arg(c.expected)) << c.key;
  }
}

TEST_F(BindingTest, ChoosingAChannelMovesCaptionHighlightAndButton) {
  LoadBinary(10);
  form.rows[16].Option1->click();
  EXPECT_EQ(form.Frame1->title(), "Sun Sensor X+ (lux)");
  EXPECT_EQ(form.Option1->checkedId(), 16);
  EXPECT_EQ(BoxBackground(form.rows[16].Text1), Colour(kSelectedYellow));
  EXPECT_EQ(BoxBackground(form.rows[5].Text1), Colour(kWhite));
  int chosen = 0;
  for (const QAbstractButton* b : form.Option1->buttons()) chosen += b->isChecked();
  EXPECT_EQ(chosen, 1);
  // A WOD channel: no unit, no value box; every box turns white.
  form.rows[62].Option1->click();
  EXPECT_EQ(form.Frame1->title(), "MSE Temp BP");
  EXPECT_EQ(form.Option1->checkedId(), 62);
  EXPECT_EQ(BoxBackground(form.rows[16].Text1), Colour(kWhite));
}

TEST_F(BindingTest, FitterMessagesAreAppendedNotReset) {
  LoadBinary(120);
  const std::string& text = session.view.Text3.text();
  ASSERT_FALSE(text.empty());
  // They are laid out when their page shows.
  EXPECT_TRUE(form.Text3->toPlainText().isEmpty());
  form.show();
  form.SSTab1->setCurrentIndex(1);
  EXPECT_EQ(form.Text3->toPlainText(), Shown(text));
  // Marks the first block: a reset would make a new one.
  form.Text3->document()->firstBlock().setUserState(42);
  const std::size_t before = text.size();
  // SatNOGS files add to what the window holds, messages included.
  Choose({WritePass("more.csv", 120)});
  form.MnuOpenCSV->trigger();
  const std::string& after = session.view.Text3.text();
  ASSERT_GT(after.size(), before);
  EXPECT_EQ(form.Text3->document()->firstBlock().userState(), 42);
  EXPECT_EQ(form.Text3->toPlainText(), Shown(after));
  // A new binary load clears them.
  Choose({recording});
  form.MenuFileOpen->trigger();
  EXPECT_EQ(form.Text3->document()->firstBlock().userState(), -1);
}

TEST_F(BindingTest, CancelledDialogChangesNothing) {
  LoadBinary(10);
  form.HScroll1->setValue(4);
  const std::vector<QString> boxes = ValueBoxTexts();
  const QString counter = form.Text2->text(), status = form.Text4->text(), messagesText = form.Text3->toPlainText();
  for (QAction* open : {form.MenuFileOpen, form.MnuOpenLogFile, form.MnuOpenCSV}) {
    Cancel();
    open->trigger();
    EXPECT_TRUE(binding.lastTouched().empty()) << open->text().toStdString();
  }
  EXPECT_EQ(session.store.frameCount(), 10);
  EXPECT_EQ(ValueBoxTexts(), boxes);
  EXPECT_EQ(form.Text2->text(), counter);
  EXPECT_EQ(form.Text4->text(), status);
  EXPECT_EQ(form.Text3->toPlainText(), messagesText);
  EXPECT_TRUE(messages.empty());
}

TEST_F(BindingTest, DroppedFilesLoadAsOneBatch) {
  Start();
  const auto a = WritePass("a.vantrelbin", 10), b = WritePass("b.vantrelbin", 15);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(b.string())),
                QUrl::fromLocalFile(QString::fromStdString(a.string()))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  EXPECT_EQ(session.store.frameCount(), 25);
  EXPECT_EQ(form.Text2->text(), "#1 / 25");
  EXPECT_EQ(form.Text4->text().toStdString(), b.string());  // sorted: b last
  EXPECT_TRUE(dialogFilters.empty());
}

TEST_F(BindingTest, LoadCommandsAreGreyedDuringALoad) {
  Start();
  const auto first = WritePass("first.vantrelbin", 200);
  Choose({first});
  // While the first batch loads, its event pump runs a second open command.
  bool greyed = false;
  onDialog = [this, &greyed] {
    onDialog = nullptr;
    QTimer::singleShot(0, &form, [this, &greyed] {
      greyed = !form.MnuOpenLogFile->isEnabled() && !form.MnuShowRawValues->isEnabled() && !form.Combo1->isEnabled();
      form.MnuOpenLogFile->trigger();
    });
  };
  form.MenuFileOpen->trigger();
  EXPECT_TRUE(greyed);
  EXPECT_EQ(dialogFilters.size(), 1u);  // no second dialog
  EXPECT_EQ(session.store.frameCount(), 200);
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(cmd::IsLoading(session));
  EXPECT_TRUE(form.MenuFileOpen->isEnabled());
  EXPECT_TRUE(form.Combo1->isEnabled());
}

TEST_F(BindingTest, ExitDuringALoadEndsAtOnce) {
  int exits = 0;
  binding.exitDuringLoad = [&] { ++exits; };
  Start();
  Choose({WritePass("pass.vantrelbin", 50)});
  onDialog = [this] {
    onDialog = nullptr;
    QTimer::singleShot(0, &form, [this] { form.MenuFileExit->trigger(); });
  };
  form.show();
  form.MenuFileOpen->trigger();
  EXPECT_EQ(exits, 1);
  // Without a load, Exit closes the window.
  form.MenuFileExit->trigger();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(BindingTest, RawValuesShowPlainIntegers) {
  LoadBinary(30, 3);
  form.MnuShowRawValues->trigger();
  ASSERT_TRUE(session.rawMode);
  ExpectFrameViewShowsState();
  for (int k = 0; k < 60; ++k) {
    if (!form.rows[k].Text1) continue;
    bool isInteger = false;
    form.rows[k].Text1->text().toLongLong(&isInteger);
    EXPECT_TRUE(isInteger) << k << " " << form.rows[k].Text1->text().toStdString();
  }
}

TEST_F(BindingTest, MenuChecksAndChartStyleFollowTheState) {
  Start();
  form.MnuShowOnlyValidData->trigger();
  EXPECT_FALSE(session.view.MnuShowOnlyValidData.get());
  EXPECT_FALSE(form.MnuShowOnlyValidData->isChecked());
  form.MnuShowOnlyValidData->trigger();
  EXPECT_TRUE(form.MnuShowOnlyValidData->isChecked());
  form.Check1->click();
  EXPECT_FALSE(session.view.Check1.get());
  EXPECT_FALSE(form.Check1->isChecked());
}

}  // namespace
}  // namespace vantrel::ui::test
