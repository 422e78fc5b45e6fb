// The WOD and HRD tabs say beside a set's position what it lacks, and show
// its time.
#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "faulty_pass.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class OrbitSetTabTest : public WindowTest {
 protected:
  // A log of two cycles whose second lost its frames of types 9 and 16, opened.
  void LoadPassWithLostChunks() {
    Start();
    gen::WriteDecoderLog(dir / "pass.log", vantrel::test::PassWithLostChunks());
    Choose({dir / "pass.log"});
    form.openLogAction->trigger();
    ASSERT_EQ(session.store.wodCount(), 2);
    ASSERT_EQ(session.store.hrdCount(), 2);
  }
  QString SetTime(const std::string& time) const { return QString::fromStdString(time); }
};

TEST_F(OrbitSetTabTest, NoteAndTimeFollowTheShownSet) {
  LoadPassWithLostChunks();
  const TelemetryStore& store = session.store;
  form.wodSetSelector->setValue(2);
  EXPECT_EQ(form.wodSetPosition->text(), "2/2");
  EXPECT_EQ(form.wodSetNote->text(), "incomplete: chunk type 9 missing");
  EXPECT_EQ(form.wodSetTime->text(), SetTime(store.Wod(2).time));
  form.hrdSetSelector->setValue(2);
  EXPECT_EQ(form.hrdSetNote->text(), "incomplete: chunk type 16 missing");
  EXPECT_EQ(form.hrdSetTime->text(), SetTime(store.Hrd(2).time));
  // On the WOD tab the note stands whole between the set's time and its position.
  form.show();
  form.tabs->setCurrentIndex(2);
  QCoreApplication::processEvents();
  const QRect time = form.wodSetTime->geometry(), note = form.wodSetNote->geometry();
  const QRect position = form.wodSetPosition->geometry();
  EXPECT_TRUE(form.wodSetNote->isVisible());
  EXPECT_GE(note.width(), form.wodSetNote->fontMetrics().horizontalAdvance(form.wodSetNote->text()));
  EXPECT_GE(time.width(), form.wodSetTime->fontMetrics().horizontalAdvance(form.wodSetTime->text()));
  EXPECT_LE(time.right(), note.left());
  EXPECT_LE(note.right(), position.left());

  form.wodSetSelector->setValue(1);
  EXPECT_EQ(form.wodSetPosition->text(), "1/2");
  EXPECT_EQ(form.wodSetNote->text(), "");
  EXPECT_EQ(form.wodSetTime->text(), SetTime(store.Wod(1).time));
  EXPECT_FALSE(form.wodSetTime->text().isEmpty());
}

// The time beside the lamp takes the set's time when a WOD channel is chosen
// and the frame's when a frame is; the tab keeps its set's time throughout.
TEST_F(OrbitSetTabTest, TabKeepsTheSetTimeWhileTheLampTimeFollowsTheChoice) {
  LoadPassWithLostChunks();
  const TelemetryStore& store = session.store;
  form.wodSetSelector->setValue(2);
  form.rows[72].channelButton->click();
  EXPECT_EQ(form.timeLabel->text(), SetTime(store.Wod(2).time));
  form.frameSelector->setValue(5);
  EXPECT_EQ(form.timeLabel->text(), SetTime(store.Record(5).time));
  EXPECT_EQ(form.wodSetTime->text(), SetTime(store.Wod(2).time));
  EXPECT_EQ(form.wodSetNote->text(), "incomplete: chunk type 9 missing");
}

}  // namespace
}  // namespace vantrel::ui::test
