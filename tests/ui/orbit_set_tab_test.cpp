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
    window.openLogAction->trigger();
    ASSERT_EQ(session.store.wodCount(), 2);
    ASSERT_EQ(session.store.hrdCount(), 2);
  }
  QString TimeText(const std::string& time) const { return QString::fromStdString(time); }
};

TEST_F(OrbitSetTabTest, NoteAndTimeFollowTheShownSet) {
  LoadPassWithLostChunks();
  const TelemetryStore& store = session.store;
  window.wodSetSelector->setValue(2);
  EXPECT_EQ(window.wodSetPosition->text(), "2/2");
  EXPECT_EQ(window.wodSetNote->text(), "incomplete: chunk type 9 missing");
  EXPECT_EQ(window.wodSetTime->text(), TimeText(store.Wod(2).time));
  window.hrdSetSelector->setValue(2);
  EXPECT_EQ(window.hrdSetNote->text(), "incomplete: chunk type 16 missing");
  EXPECT_EQ(window.hrdSetTime->text(), TimeText(store.Hrd(2).time));
  // On the WOD tab the note stands whole between the set's time and its position.
  window.show();
  window.tabs->setCurrentIndex(2);
  QCoreApplication::processEvents();
  const QRect time = window.wodSetTime->geometry(), note = window.wodSetNote->geometry();
  const QRect position = window.wodSetPosition->geometry();
  EXPECT_TRUE(window.wodSetNote->isVisible());
  EXPECT_GE(note.width(), window.wodSetNote->fontMetrics().horizontalAdvance(window.wodSetNote->text()));
  EXPECT_GE(time.width(), window.wodSetTime->fontMetrics().horizontalAdvance(window.wodSetTime->text()));
  EXPECT_LE(time.right(), note.left());
  EXPECT_LE(note.right(), position.left());

  window.wodSetSelector->setValue(1);
  EXPECT_EQ(window.wodSetPosition->text(), "1/2");
  EXPECT_EQ(window.wodSetNote->text(), "");
  EXPECT_EQ(window.wodSetTime->text(), TimeText(store.Wod(1).time));
  EXPECT_FALSE(window.wodSetTime->text().isEmpty());
}

// The time beside the lamp takes the set's time when a WOD channel is chosen
// and the frame's when a frame is; the tab keeps its set's time throughout.
TEST_F(OrbitSetTabTest, TabKeepsTheSetTimeWhileTheLampTimeFollowsTheChoice) {
  LoadPassWithLostChunks();
  const TelemetryStore& store = session.store;
  window.wodSetSelector->setValue(2);
  window.rows[72].channelButton->click();
  EXPECT_EQ(window.timeLabel->text(), TimeText(store.Wod(2).time));
  window.frameSelector->setValue(5);
  EXPECT_EQ(window.timeLabel->text(), TimeText(store.Record(5).time));
  EXPECT_EQ(window.wodSetTime->text(), TimeText(store.Wod(2).time));
  EXPECT_EQ(window.wodSetNote->text(), "incomplete: chunk type 9 missing");
}

}  // namespace
}  // namespace vantrel::ui::test
