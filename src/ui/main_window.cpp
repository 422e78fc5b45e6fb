#include "ui/main_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <initializer_list>

#include "ui/captioned_frame.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/program_icon.h"

namespace vantrel::ui {
namespace {

const QColor kFrameCaptionGrey(128, 128, 128);

QStringList LocalPaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainWindow");
  setWindowTitle("VANTrel-1 Telemetry Decoder");
  setWindowIcon(ProgramIcon());
  // Fixed single border: a minimise button, no maximise button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFont(BodyFont());
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, ToQColor(kWindowGrey));
  client->setPalette(palette);
  client->setFixedSize(Px(kClientWidthTwips), Px(kClientHeightTwips));
  setCentralWidget(client);

  channelButtons = new QButtonGroup(this);
  channelButtons->setObjectName("channelButtons");
  channelButtons->setExclusive(true);

  BuildMenus();

  tabs = new QTabWidget(client);
  tabs->setObjectName("tabs");
  Place(tabs, 120, 120, 10695, 6495);
  QWidget* pages[4];
  const char* captions[4] = {"Realtime Telemetry", "Fitter Messages", "WOD", "HRD"};
  for (int i = 0; i < 4; ++i) {
    pages[i] = new QWidget;
    pages[i]->setObjectName(QString("tabs_%1").arg(i));
    tabs->addTab(pages[i], captions[i]);
  }
  pageTop_ = tabs->tabBar()->sizeHint().height() + 1;
  BuildRealtimeTab(pages[0]);
  BuildMessagesTab(pages[1]);
  BuildWodTab(pages[2]);
  BuildHrdTab(pages[3]);
  tabs->setCurrentIndex(0);

  BuildBelowTabs(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setAcceptDrops(true);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = LocalPaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  if (filesDropped) filesDropped(paths);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing) closing();
  QMainWindow::closeEvent(event);
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  auto add = [](QMenu* menu, QAction*& action, const char* name, const char* text) {
    action = menu->addAction(text);
    action->setObjectName(name);
  };
  fileMenu = bar->addMenu("File");
  fileMenu->setObjectName("fileMenu");
  add(fileMenu, openBinaryAction, "openBinaryAction", "Open Binary File");
  add(fileMenu, openLogAction, "openLogAction", "Open Log File");
  add(fileMenu, openSatnogsAction, "openSatnogsAction", "Open CSV (SatNOGS)");
  add(fileMenu, exitAction, "exitAction", "Exit");

  exportMenu = bar->addMenu("TLM File");
  exportMenu->setObjectName("exportMenu");
  add(exportMenu, exportCsvAction, "exportCsvAction", "Write CSV File");
  add(exportMenu, exportReportAction, "exportReportAction", "Write TLM File");
  add(exportMenu, exportWodAction, "exportWodAction", "Write WOD CSV File");
  add(exportMenu, exportHrdAction, "exportHrdAction", "Write HRD CSV File");

  graphMenu = bar->addMenu("Graph");
  graphMenu->setObjectName("graphMenu");
  add(graphMenu, validOnlyAction, "validOnlyAction", "Show only valid data");
  validOnlyAction->setCheckable(true);
  validOnlyAction->setChecked(true);

  rawMenu = bar->addMenu("Raw");
  rawMenu->setObjectName("rawMenu");
  add(rawMenu, showRawAction, "showRawAction", "Show Raw Values");

  aboutAction = bar->addAction("Info");
  aboutAction->setObjectName("aboutAction");
}

void MainWindow::PlaceOnPage(QWidget* w, int left, int top, int width, int height) {
  QRect r = TwipRect(left, top, width, height);
  r.translate(-1, -pageTop_);
  if (r.top() < 2) r.moveTop(2);
  w->setGeometry(r);
}

void MainWindow::AddRow(QWidget* parent, int slot, int left, int top, bool valueBox, int boxWidth, int unitLeft,
                   int unitWidth) {
  ChannelRow& row = rows[slot];
  row.channelButton = new QRadioButton(parent);
  row.channelButton->setObjectName(QString("channelButton_%1").arg(slot));
  Place(row.channelButton, left + 120, top, 255, 255);
  channelButtons->addButton(row.channelButton, slot);

  row.channelLabel = MakeLabel(parent, QString("channelLabel_%1").arg(slot));
  Place(row.channelLabel, left + 480, top, 1455, 255);

  if (valueBox) {
    row.valueBox = new QLineEdit(parent);
    row.valueBox->setObjectName(QString("valueBox_%1").arg(slot));
    row.valueBox->setReadOnly(true);
    row.valueBox->setFocusPolicy(Qt::ClickFocus);
    row.valueBox->setTextMargins(0, 0, 0, 0);
    QPalette palette = row.valueBox->palette();
    palette.setColor(QPalette::Base, ToQColor(kWindowGrey));
    row.valueBox->setPalette(palette);
    Place(row.valueBox, left + 2040, top - 15, boxWidth, 270);
  }
  if (HasUnitLabel(slot)) {
    row.unitLabel = MakeLabel(parent, QString("unitLabel_%1").arg(slot));
    Place(row.unitLabel, left + unitLeft, top, unitWidth, 255);
  }
}

void MainWindow::AddSelectorRow(QWidget* parent, int slot, int top) {
  ChannelRow& row = rows[slot];
  row.channelButton = new QRadioButton(parent);
  row.channelButton->setObjectName(QString("channelButton_%1").arg(slot));
  PlaceOnPage(row.channelButton, 240, top, 255, 255);
  channelButtons->addButton(row.channelButton, slot);
  row.channelLabel = MakeLabel(parent, QString("channelLabel_%1").arg(slot));
  PlaceOnPage(row.channelLabel, 600, top, 1455, 255);
}

void MainWindow::BuildRealtimeTab(QWidget* page) {
  auto frame = [&](QGroupBox*& member, const char* name, const char* caption, int left, int top, int width,
                   int height) {
    member = new CaptionedFrame(caption, BoldFont(11), kFrameCaptionGrey, page);
    member->setObjectName(name);
    PlaceOnPage(member, left, top, width, height);
    return member;
  };
  auto column = [&](QGroupBox* box, std::initializer_list<int> slotList) {
    int top = 360;
    for (int slot : slotList) {
      AddRow(box, slot, 0, top, true);
      top += 240;
    }
  };
  column(frame(solarGroup, "solarGroup", "SOLAR", 120, 480, 3375, 3615), {15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3});
  column(frame(rfGroup, "rfGroup", "RF / PA / ANT", 3600, 480, 3495, 3615),
         {34, 35, 36, 37, 27, 29, 26, 30, 32, 33, 31, 28});
  column(frame(powerGroup, "powerGroup", "POW / EPS", 7200, 480, 3375, 3615), {23, 24, 25, 11, 4, 5, 6, 7, 8, 9, 10, 13, 12});

  frame(statusGroup, "statusGroup", "STATUS", 120, 4200, 10455, 2175);
  // Three columns; -1 marks the empty place of the first column.
  const int tops[6] = {360, 600, 840, 1080, 1320, 1800};
  const int columns[3][6] = {{42, -1, 55, 56, 57, 45}, {50, 46, 47, 48, 49, 43}, {14, 51, 52, 53, 54, 44}};
  const int shifts[3] = {0, 3480, 7080};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 6; ++r) {
      const int slot = columns[c][r];
      if (slot == 42)
        AddRow(statusGroup, slot, shifts[c], tops[r], true, 975, 3120, 255);
      else if (slot >= 0)
        AddRow(statusGroup, slot, shifts[c], tops[r], true);
    }
  }
}

void MainWindow::BuildMessagesTab(QWidget* page) {
  fitterMessages = new QPlainTextEdit(page);
  fitterMessages->setObjectName("fitterMessages");
  fitterMessages->setReadOnly(true);
  fitterMessages->setFrameShape(QFrame::NoFrame);
  fitterMessages->setFont(MessageFont());
  fitterMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = fitterMessages->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  fitterMessages->setPalette(palette);
  PlaceOnPage(fitterMessages, 120, 600, 10455, 5655);
}

void MainWindow::BuildWodTab(QWidget* page) {
  wodChart = MakeChart(page, "wodChart");
  PlaceOnPage(wodChart, 1920, 360, 8655, 5535);
  const std::pair<int, int> selectors[] = {{60, 600},  {61, 840},  {62, 1080}, {63, 1320}, {64, 1800},
                                           {65, 2040}, {66, 2280}, {67, 2520}, {68, 2760}, {69, 3000},
                                           {70, 3240}, {72, 3600}, {73, 3840}};
  for (auto [slot, top] : selectors) AddSelectorRow(page, slot, top);
  rows[80].channelLabel = MakeLabel(page, "channelLabel_80");
  PlaceOnPage(rows[80].channelLabel, 600, 5040, 1455, 255);
  rows[kWodMseUnitSlot].unitLabel = MakeLabel(page, QString("unitLabel_%1").arg(kWodMseUnitSlot));
  PlaceOnPage(rows[kWodMseUnitSlot].unitLabel, 3000, 600, 375, 255);
  rows[kWodPanelUnitSlot].unitLabel = MakeLabel(page, QString("unitLabel_%1").arg(kWodPanelUnitSlot));
  PlaceOnPage(rows[kWodPanelUnitSlot].unitLabel, 3000, 1320, 375, 255);

  wodChartCaption = MakeLabel(page, "wodChartCaption");
  wodChartCaption->setFont(BoldFont(11));
  PlaceOnPage(wodChartCaption, 2280, 6000, 4815, 255);
  wodSetPosition = MakeLabel(page, "wodSetPosition", Qt::AlignRight | Qt::AlignVCenter);
  PlaceOnPage(wodSetPosition, 8400, 6120, 615, 255);
  wodSetSelector = MakeScrollBar(page, "wodSetSelector");
  PlaceOnPage(wodSetSelector, 9120, 6000, 1335, 375);
}

void MainWindow::BuildHrdTab(QWidget* page) {
  hrdChart = MakeChart(page, "hrdChart");
  PlaceOnPage(hrdChart, 1920, 360, 8655, 5535);
  for (int slot = kFirstHrdSlot; slot <= kLastHrdChannelSlot; ++slot)
    AddSelectorRow(page, slot, 600 + (slot - kFirstHrdSlot) * 240);
  hrdChartCaption = MakeLabel(page, "hrdChartCaption");
  hrdChartCaption->setFont(BoldFont(11));
  PlaceOnPage(hrdChartCaption, 2160, 6000, 4095, 255);
  hrdSetPosition = MakeLabel(page, "hrdSetPosition", Qt::AlignRight | Qt::AlignVCenter);
  PlaceOnPage(hrdSetPosition, 8280, 6000, 735, 255);
  hrdSetSelector = MakeScrollBar(page, "hrdSetSelector");
  PlaceOnPage(hrdSetSelector, 9120, 6000, 1335, 375);
}

void MainWindow::BuildBelowTabs(QWidget* client) {
  statusStrip = new QGroupBox(client);
  statusStrip->setObjectName("statusStrip");
  Place(statusStrip, 120, 6600, 10695, 615);
  validityLamp = new QFrame(statusStrip);
  validityLamp->setObjectName("validityLamp");
  validityLamp->setFrameStyle(QFrame::Box | QFrame::Plain);
  validityLamp->setAutoFillBackground(true);
  QPalette lamp = validityLamp->palette();
  lamp.setColor(QPalette::Window, ToQColor(kLampSilver));
  validityLamp->setPalette(lamp);
  Place(validityLamp, 240, 285, 255, 135);
  validityText = MakeLabel(statusStrip, "validityText");
  Place(validityText, 600, 240, 1455, 255);
  timeLabel = MakeLabel(statusStrip, "timeLabel", Qt::AlignRight | Qt::AlignVCenter);
  timeLabel->setFont(BoldFont(11));
  Place(timeLabel, 7080, 240, 3375, 255);

  historyFrame = new CaptionedFrame("", BoldFont(13), Qt::black, client);
  historyFrame->setObjectName("historyFrame");
  Place(historyFrame, 120, 7320, 10695, 4575);
  historyChart = MakeChart(historyFrame, "historyChart");
  Place(historyChart, 120, 240, 10455, 4215);
  barStyle = new QCheckBox("B", historyFrame);
  barStyle->setObjectName("barStyle");
  barStyle->setChecked(true);
  // The box keeps its right edge; it grows to the left where the style needs more room.
  const QRect check = TwipRect(10200, 4200, 375, 255);
  const int checkWidth = std::max(check.width(), barStyle->sizeHint().width());
  barStyle->setGeometry(check.right() + 1 - checkWidth, check.top(), checkWidth, check.height());
  barStyle->raise();

  screenshotButton = new QPushButton("S", client);
  screenshotButton->setObjectName("screenshotButton");
  Place(screenshotButton, 120, 12000, 495, 315);
  statusLine = MakeBorderlessBox(client, "statusLine", Qt::AlignLeft | Qt::AlignVCenter);
  QPalette status = statusLine->palette();
  status.setColor(QPalette::Text, QColor(128, 128, 128));
  statusLine->setPalette(status);
  // The counter is wider than in the classic layout, for "#50000 / 50000";
  // the status line and the day filter make room for it.
  Place(statusLine, 720, 12000, 5955, 285);
  dayList = new QComboBox(client);
  dayList->setObjectName("dayList");
  dayList->setEditable(true);
  dayList->setInsertPolicy(QComboBox::NoInsert);
  dayList->lineEdit()->setReadOnly(true);  // a day is chosen from the list
  dayList->setEditText("all days");
  Place(dayList, 6780, 12000, 1335, 315);
  frameCounter = MakeBorderlessBox(client, "frameCounter", Qt::AlignRight | Qt::AlignVCenter);
  Place(frameCounter, 8220, 12000, 1185, 285);
  frameSelector = MakeScrollBar(client, "frameSelector");
  frameSelector->setFocusPolicy(Qt::StrongFocus);  // arrows, Page Up/Down, Home and End page through the frames
  frameSelector->setPageStep(10);
  Place(frameSelector, 9480, 12000, 1335, 315);
}

}  // namespace vantrel::ui
