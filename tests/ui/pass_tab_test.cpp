// The Pass tab: the report of the file loaded, or of each file of a batch and
// of all of them; a blue count moves the frame view to its first record; the
// tab keeps within a laptop's window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>

#include "faulty_pass.h"
#include "ui/chart_view.h"
#include "ui/pass_view.h"
#include "window_fixture.h"

namespace vantrel::ui {
namespace {

class PassTabTest : public test::WindowTest {
 protected:
  // A pass with faults of every kind, as a recording named name.
  std::filesystem::path WriteFaultyPass(const std::string& name) {
    const gen::SimPass pass = gen::SimulatePass(vantrel::test::FaultyPassConfig());
    const std::filesystem::path path = dir / name;
    if (path.extension() == ".log")
      gen::WriteDecoderLog(path, pass);
    else
      gen::WriteSatnogsRecording(path, pass);
    return path;
  }

  // The label of an item of the scope shown, once the report shown before is gone.
  QLabel* Label(const char* kind, const std::string& group, const std::string& key) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QualityScope& scope = session.view.passQuality->scopes.at(session.view.passScope);
    for (std::size_t g = 0; g < scope.groups.size(); ++g)
      for (std::size_t i = 0; i < scope.groups[g].items.size(); ++i)
        if (scope.groups[g].key == group && scope.groups[g].items[i].key == key)
          return window.findChild<QLabel*>(QString("%1_%2_%3").arg(kind).arg(g).arg(i));
    return nullptr;
  }

  void ShowPassTab() {
    window.tabs->setCurrentWidget(window.passPage);
    QCoreApplication::processEvents();
  }
};

TEST_F(PassTabTest, ShowsTheLoadAndACountLeadsToItsFirstRecord) {
  Start();
  window.resize(1340, 690);
  window.show();
  binding.OpenFiles({QString::fromStdString(WriteFaultyPass("faults.log").string())});
  EXPECT_TRUE(session.view.passQuality->scopes.empty()) << "made only when the tab is shown";
  ShowPassTab();
  ASSERT_EQ(window.passScope->count(), 1);
  EXPECT_EQ(window.passScope->currentText(), "faults.log");
  EXPECT_EQ(window.passPath->text().toStdString(), (dir / "faults.log").string());

  QLabel* invalid = Label("passValue", "records", "invalid");
  ASSERT_NE(invalid, nullptr);
  EXPECT_TRUE(invalid->text().contains(">24<")) << invalid->text().toStdString();
  EXPECT_TRUE(invalid->toolTip().contains("record 9"));
  emit invalid->linkActivated(invalid->text());
  EXPECT_EQ(window.frameSelector->value(), 9);
  EXPECT_EQ(window.validityText->text(), "telemetry invalid");
  EXPECT_EQ(session.view.statusLine.get(), "record 9: the first of invalid (24 in faults.log)");
  EXPECT_EQ(window.tabs->currentWidget(), window.passPage) << "the tab stays";

  // Counts of nothing are no links; a group without items says so.
  QLabel* otherHeader = Label("passValue", "frames", "other_header");
  ASSERT_NE(otherHeader, nullptr);
  EXPECT_EQ(otherHeader->text().toStdString(), "0");
  EXPECT_EQ(otherHeader->textFormat(), Qt::PlainText);

  // Every control within its container, and the history chart keeps its room.
  for (QWidget* w : window.passPage->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->objectName().isEmpty()) continue;
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->objectName().toStdString();
  }
  window.historyChart->replot(QCustomPlot::rpImmediateRefresh);
  EXPECT_GE(window.historyChart->axisRect()->height(), 160);
}

TEST_F(PassTabTest, ABatchHasAFileBoxAndTheReportFollowsLoadsWhileShown) {
  Start();
  window.show();
  ShowPassTab();
  EXPECT_EQ(window.passScope->count(), 0);
  EXPECT_TRUE(window.findChild<QLabel*>("passNote")->isVisible());
  const auto faults = WriteFaultyPass("b-faults.csv");
  const auto clean = WritePass("a-clean.csv", 48);
  binding.OpenFiles({QString::fromStdString(faults.string()), QString::fromStdString(clean.string())});
  ASSERT_EQ(window.passScope->count(), 3);
  EXPECT_EQ(window.passScope->currentText(), "all 2 files");
  EXPECT_EQ(window.passPath->text(), "");
  EXPECT_FALSE(window.findChild<QLabel*>("passNote")->isVisible());

  window.passScope->setCurrentIndex(0);
  emit window.passScope->activated(0);
  EXPECT_EQ(session.view.passScope.get(), 0);
  EXPECT_EQ(Label("passValue", "frames", "read")->text().toStdString(), "<a href=\"_0_0\">48</a>");

  // Loaded again, the report is made anew and the file chosen stays.
  binding.Run([&](Session& s) { cmd::Reload(s); });
  EXPECT_EQ(window.passScope->currentText(), "a-clean.csv");
  EXPECT_EQ(Label("passValue", "frames", "read")->text().toStdString(), "<a href=\"_0_0\">48</a>");
}

}  // namespace
}  // namespace vantrel::ui
