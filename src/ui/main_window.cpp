#include "ui/main_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <initializer_list>

#include "sources/batch.h"
#include "ui/captioned_frame.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
#include "ui/pass_view.h"
#include "ui/program_icon.h"

namespace vantrel::ui {
namespace {

const QColor kFrameCaptionGrey(128, 128, 128);
const QColor kNoteRed(176, 0, 0);  // a set's note: what it lacks
const QColor kRawNoteColour(176, 48, 96);
// Pixels around and between the window's parts.
constexpr int kMargin = 6;
constexpr int kSpacing = 4;
// Width of the scroll bars and the day list in the bottom row and under the
// orbit-data charts.
constexpr int kSelectorWidth = 98;
// The sequence number's value box is wider than the others.
constexpr int kWideValueBoxSlot = 42;
// The history chart: a plot of at least 160 pixels with its row labels.
constexpr int kHistoryChartMinimumHeight = 200;

// A row of channel controls: a value box and room around its text.
int RowHeight() { return QFontMetrics(BodyFont()).height() + 4; }

// The grid of a frame's rows, without room between them.
QGridLayout* RowGrid(QGroupBox* frame) {
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(kMargin, kSpacing, kMargin, kSpacing);
  grid->setHorizontalSpacing(kSpacing);
  grid->setVerticalSpacing(0);
  return grid;
}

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
  setWindowTitle(QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()));
  setWindowIcon(ProgramIcon());
  // One grey behind every control, tab pages and frames included: the
  // screenshot makes exactly this colour transparent.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(kWindowGrey));
  setPalette(palette);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFont(BodyFont());
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  channelButtons = new QButtonGroup(this);
  channelButtons->setObjectName("channelButtons");
  channelButtons->setExclusive(true);

  BuildMenus();

  tabs = new QTabWidget;
  tabs->setObjectName("tabs");
  QWidget* pages[5];
  const char* captions[5] = {"Realtime Telemetry", "Fitter Messages", "WOD", "HRD", "Pass"};
  for (int i = 0; i < 5; ++i) {
    pages[i] = new QWidget;
    pages[i]->setObjectName(QString("tabs_%1").arg(i));
    pages[i]->setAutoFillBackground(true);  // over the style's lighter pane
    tabs->addTab(pages[i], captions[i]);
  }
  BuildRealtimeTab(pages[0]);
  BuildMessagesTab(pages[1]);
  BuildWodTab(pages[2]);
  BuildHrdTab(pages[3]);
  BuildPassTab(pages[4]);
  tabs->setCurrentIndex(0);
  // The note stands in the tab bar's free corner, above the value columns,
  // so that showing it moves nothing.
  rawValuesNote = MakeLabel(tabs, "rawValuesNote", Qt::AlignRight | Qt::AlignVCenter);
  rawValuesNote->setText(QString::fromUtf8(kRawCountsNote.data(), static_cast<qsizetype>(kRawCountsNote.size())));
  rawValuesNote->setFont(BoldFont(11));
  rawValuesNote->setContentsMargins(0, 0, kMargin, 0);
  QPalette note = rawValuesNote->palette();
  note.setColor(QPalette::WindowText, kRawNoteColour);
  rawValuesNote->setPalette(note);
  rawValuesNote->setToolTip("the values are the integers of the second satellite's fields, without calibration");
  rawValuesNote->setVisible(false);
  tabs->setCornerWidget(rawValuesNote, Qt::TopRightCorner);

  // Above the splitter's handle what belongs to the shown frame, below it the
  // history chart, which takes the room the window gains.
  auto* upper = new QWidget;
  upper->setObjectName("upperPart");
  auto* upperLayout = new QVBoxLayout(upper);
  upperLayout->setContentsMargins(0, 0, 0, 0);
  upperLayout->setSpacing(kSpacing);
  upperLayout->addWidget(tabs, 1);
  upperLayout->addWidget(BuildStatusStrip());

  splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName("splitter");
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(upper);
  splitter->addWidget(BuildHistoryChart());
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(kMargin, kSpacing, kMargin, kSpacing);
  layout->setSpacing(kSpacing);
  layout->addWidget(splitter, 1);
  layout->addLayout(BuildBottomRow());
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
  fileMenu = bar->addMenu("&File");
  fileMenu->setObjectName("fileMenu");
  add(fileMenu, openBinaryAction, "openBinaryAction", "Open Binary File");
  add(fileMenu, openLogAction, "openLogAction", "Open Log File");
  add(fileMenu, openSatnogsAction, "openSatnogsAction", "Open CSV (SatNOGS)");
  add(fileMenu, followAction, "followAction", "Follow recording...");
  add(fileMenu, stopFollowingAction, "stopFollowingAction", "Stop following");
  add(fileMenu, newestAction, "newestAction", "Show newest");
  add(fileMenu, reloadAction, "reloadAction", "Reload");
  recentMenu = fileMenu->addMenu("Recent files");
  recentMenu->setObjectName("recentMenu");
  recentMenu->setToolTipsVisible(true);  // an entry's tool tip lists its files
  add(fileMenu, exitAction, "exitAction", "Exit");
  openBinaryAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  openLogAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  openSatnogsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  followAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  followAction->setToolTip("read a recording on while the receiving software writes it");
  stopFollowingAction->setEnabled(false);  // while following
  // End from anywhere but a text box: the newest record and sets again.
  newestAction->setShortcut(QKeySequence(Qt::Key_End));
  newestAction->setEnabled(false);
  reloadAction->setShortcut(QKeySequence(Qt::Key_F5));
  reloadAction->setEnabled(false);  // until a batch is loaded
  exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  exportMenu = bar->addMenu("&TLM File");
  exportMenu->setObjectName("exportMenu");
  // Each export beside the input, then the same to a file chosen in a dialog.
  add(exportMenu, exportCsvAction, "exportCsvAction", "Write CSV File");
  add(exportMenu, exportCsvToAction, "exportCsvToAction", "Write CSV File to...");
  add(exportMenu, exportReportAction, "exportReportAction", "Write TLM File");
  add(exportMenu, exportReportToAction, "exportReportToAction", "Write TLM File to...");
  add(exportMenu, exportWodAction, "exportWodAction", "Write WOD CSV File");
  add(exportMenu, exportWodToAction, "exportWodToAction", "Write WOD CSV File to...");
  add(exportMenu, exportHrdAction, "exportHrdAction", "Write HRD CSV File");
  add(exportMenu, exportHrdToAction, "exportHrdToAction", "Write HRD CSV File to...");

  graphMenu = bar->addMenu("&Graph");
  graphMenu->setObjectName("graphMenu");
  add(graphMenu, validOnlyAction, "validOnlyAction", "Show only valid data");
  validOnlyAction->setCheckable(true);
  validOnlyAction->setChecked(true);
  add(graphMenu, timeAxisAction, "timeAxisAction", "&Time axis");
  timeAxisAction->setCheckable(true);
  timeAxisAction->setEnabled(false);
  timeAxisAction->setToolTip("the history chart over the records' times; greyed when a shown record has no time");

  rawMenu = bar->addMenu("&Raw");
  rawMenu->setObjectName("rawMenu");
  add(rawMenu, showRawAction, "showRawAction", "Show Raw Values");
  showRawAction->setCheckable(true);

  aboutAction = bar->addAction("&Info");
  aboutAction->setObjectName("aboutAction");
}

void MainWindow::AddRow(QGroupBox* frame, QGridLayout* grid, int row, int column, int slot) {
  ChannelRow& r = rows[slot];
  r.channelButton = new QRadioButton(frame);
  r.channelButton->setObjectName(QString("channelButton_%1").arg(slot));
  channelButtons->addButton(r.channelButton, slot);
  grid->addWidget(r.channelButton, row, column);

  r.channelLabel = MakeLabel(frame, QString("channelLabel_%1").arg(slot));
  grid->addWidget(r.channelLabel, row, column + 1);

  r.valueBox = new QLineEdit(frame);
  r.valueBox->setObjectName(QString("valueBox_%1").arg(slot));
  r.valueBox->setReadOnly(true);
  r.valueBox->setFocusPolicy(Qt::ClickFocus);
  r.valueBox->setTextMargins(0, 0, 0, 0);
  QPalette palette = r.valueBox->palette();
  palette.setColor(QPalette::Base, ToQColor(kWindowGrey));
  r.valueBox->setPalette(palette);
  r.valueBox->setFixedSize(slot == kWideValueBoxSlot ? kWideValueBoxWidth : kValueBoxWidth, RowHeight());
  grid->addWidget(r.valueBox, row, column + 2, Qt::AlignLeft);

  if (HasUnitLabel(slot)) {
    r.unitLabel = MakeLabel(frame, QString("unitLabel_%1").arg(slot));
    grid->addWidget(r.unitLabel, row, column + 3);
  }
}

void MainWindow::AddSelectorRow(QWidget* page, QGridLayout* grid, int row, int slot) {
  ChannelRow& r = rows[slot];
  r.channelButton = new QRadioButton(page);
  r.channelButton->setObjectName(QString("channelButton_%1").arg(slot));
  channelButtons->addButton(r.channelButton, slot);
  grid->addWidget(r.channelButton, row, 0);
  r.channelLabel = MakeLabel(page, QString("channelLabel_%1").arg(slot));
  grid->addWidget(r.channelLabel, row, 1);
}

void MainWindow::BuildRealtimeTab(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  auto frame = [&](QGroupBox*& member, const char* name, const char* caption) {
    member = new CaptionedFrame(caption, BoldFont(11), kFrameCaptionGrey, page);
    member->setObjectName(name);
    layout->addWidget(member);
    return member;
  };
  // One column of rows, from the top; the room below stays empty.
  auto column = [&](QGroupBox* box, std::initializer_list<int> slotList) {
    QGridLayout* grid = RowGrid(box);
    int row = 0;
    for (int slot : slotList) AddRow(box, grid, row++, 0, slot);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(4, 1);  // the rows keep their width, the room is on their right
  };
  column(frame(solarGroup, "solarGroup", "SOLAR"), {15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3});
  column(frame(rfGroup, "rfGroup", "RF / PA / ANT"), {34, 35, 36, 37, 27, 29, 26, 30, 32, 33, 31, 28});
  column(frame(powerGroup, "powerGroup", "POW / EPS"), {23, 24, 25, 11, 4, 5, 6, 7, 8, 9, 10, 13, 12});

  // Three columns of six places; -1 marks an empty place. The last row of
  // each column stands apart from the others.
  frame(statusGroup, "statusGroup", "STATUS");
  QGridLayout* grid = RowGrid(statusGroup);
  const int columns[3][6] = {{42, -1, 55, 56, 57, 45}, {50, 46, 47, 48, 49, 43}, {14, 51, 52, 53, 54, 44}};
  const int rowOf[6] = {0, 1, 2, 3, 4, 6};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 6; ++r)
      if (columns[c][r] >= 0) AddRow(statusGroup, grid, rowOf[r], c * 5, columns[c][r]);
    if (c < 2) grid->setColumnMinimumWidth(c * 5 + 4, kMargin);
  }
  for (int r = 0; r <= 6; ++r) grid->setRowMinimumHeight(r, RowHeight());
  grid->setRowStretch(7, 1);
  grid->setColumnStretch(14, 1);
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
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addWidget(fitterMessages);
}

// An orbit-data page: the selector rows on the left, the chart beside them,
// its caption, set time, set note, set position and set selector under it.
QGridLayout* MainWindow::BuildOrbitPage(QWidget* page, ChartView*& chart, const char* chartName, QLabel*& caption,
                                        const char* captionName, QLabel*& time, const char* timeName, QLabel*& note,
                                        const char* noteName, QLabel*& position, const char* positionName,
                                        QScrollBar*& selector, const char* selectorName) {
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setHorizontalSpacing(kMargin * 2);
  layout->setVerticalSpacing(kSpacing);
  auto* selectors = new QGridLayout;
  selectors->setContentsMargins(kMargin, kMargin * 2, 0, 0);
  selectors->setVerticalSpacing(0);
  selectors->setHorizontalSpacing(kSpacing);
  layout->addLayout(selectors, 0, 0, 2, 1);

  chart = MakeChart(page, chartName);
  layout->addWidget(chart, 0, 1);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(0, 1);

  auto* below = new QHBoxLayout;
  caption = MakeLabel(page, captionName);
  caption->setFont(BoldFont(11));
  below->addWidget(caption);
  below->addStretch(1);
  time = MakeLabel(page, timeName, Qt::AlignRight | Qt::AlignVCenter);
  below->addWidget(time);
  below->addSpacing(kMargin * 2);
  note = MakeLabel(page, noteName, Qt::AlignRight | Qt::AlignVCenter);
  QPalette notePalette = note->palette();
  notePalette.setColor(QPalette::WindowText, kNoteRed);
  note->setPalette(notePalette);
  below->addWidget(note);
  position = MakeLabel(page, positionName, Qt::AlignRight | Qt::AlignVCenter);
  position->setMinimumWidth(QFontMetrics(position->font()).horizontalAdvance("50000/50000") + kSpacing);
  below->addWidget(position);
  selector = MakeScrollBar(page, selectorName);
  selector->setFixedWidth(kSelectorWidth);
  below->addWidget(selector);
  layout->addLayout(below, 1, 1);
  return selectors;
}

void MainWindow::BuildWodTab(QWidget* page) {
  QGridLayout* grid =
      BuildOrbitPage(page, wodChart, "wodChart", wodChartCaption, "wodChartCaption", wodSetTime, "wodSetTime",
                     wodSetNote, "wodSetNote", wodSetPosition, "wodSetPosition", wodSetSelector, "wodSetSelector");
  // The MSE temperatures, the panel temperatures and voltages, the totals;
  // -1 leaves a row empty between the groups.
  const int slotList[] = {60, 61, 62, 63, -1, 64, 65, 66, 67, 68, 69, 70, -1, 72, 73};
  int row = 0;
  for (int slot : slotList) {
    if (slot >= 0)
      AddSelectorRow(page, grid, row, slot);
    else
      grid->setRowMinimumHeight(row, RowHeight());
    ++row;
  }
  for (int slot : {kWodMseUnitSlot, kWodPanelUnitSlot}) {
    rows[slot].unitLabel = MakeLabel(page, QString("unitLabel_%1").arg(slot));
    grid->addWidget(rows[slot].unitLabel, slot == kWodMseUnitSlot ? 0 : 5, 2);
  }
  grid->setRowStretch(row, 1);
  rows[80].channelLabel = MakeLabel(page, "channelLabel_80");
  grid->addWidget(rows[80].channelLabel, row + 1, 1);
}

void MainWindow::BuildHrdTab(QWidget* page) {
  QGridLayout* grid =
      BuildOrbitPage(page, hrdChart, "hrdChart", hrdChartCaption, "hrdChartCaption", hrdSetTime, "hrdSetTime",
                     hrdSetNote, "hrdSetNote", hrdSetPosition, "hrdSetPosition", hrdSetSelector, "hrdSetSelector");
  int row = 0;
  for (int slot = kFirstHrdSlot; slot <= kLastHrdChannelSlot; ++slot) AddSelectorRow(page, grid, row++, slot);
  grid->setRowStretch(row, 1);
}

// The Pass tab: the file box and the file's path above the report.
void MainWindow::BuildPassTab(QWidget* page) {
  passPage = page;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kSpacing);
  auto* top = new QHBoxLayout;
  top->setSpacing(kMargin);
  passScope = new QComboBox(page);
  passScope->setObjectName("passScope");
  passScope->setToolTip("the file whose pass quality is shown, or all files of the load");
  passScope->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  top->addWidget(passScope);
  passPath = MakeLabel(page, "passPath");
  top->addWidget(passPath, 1);
  QLabel* hint = MakeLabel(page, "passHint", Qt::AlignRight | Qt::AlignVCenter);
  hint->setText("a blue count shows the first record it concerns");
  top->addWidget(hint);
  layout->addLayout(top);
  passReport = new PassQualityView(page);
  passReport->setObjectName("passReport");
  layout->addWidget(passReport, 1);
}

QWidget* MainWindow::BuildStatusStrip() {
  statusStrip = new CaptionedFrame("", BoldFont(11), kFrameCaptionGrey, nullptr);
  statusStrip->setObjectName("statusStrip");
  auto* layout = new QHBoxLayout(statusStrip);
  layout->setContentsMargins(kMargin, 0, kMargin, 0);
  layout->setSpacing(kMargin);
  validityLamp = new QFrame(statusStrip);
  validityLamp->setObjectName("validityLamp");
  validityLamp->setFrameStyle(QFrame::Box | QFrame::Plain);
  validityLamp->setAutoFillBackground(true);
  QPalette lamp = validityLamp->palette();
  lamp.setColor(QPalette::Window, ToQColor(kLampSilver));
  validityLamp->setPalette(lamp);
  validityLamp->setFixedSize(19, 10);
  layout->addWidget(validityLamp);
  validityText = MakeLabel(statusStrip, "validityText");
  validityText->setMinimumWidth(QFontMetrics(validityText->font()).horizontalAdvance("telemetry invalid") + kSpacing);
  layout->addWidget(validityText);
  layout->addStretch(1);
  timeLabel = MakeLabel(statusStrip, "timeLabel", Qt::AlignRight | Qt::AlignVCenter);
  timeLabel->setFont(BoldFont(11));
  timeLabel->setToolTip("time of the shown frame or set, as received");
  timeLabel->setMinimumWidth(QFontMetrics(timeLabel->font()).horizontalAdvance("2026-03-14 23:30:00 UTC"));
  layout->addWidget(timeLabel);
  statusStrip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return statusStrip;
}

QWidget* MainWindow::BuildHistoryChart() {
  auto* frame = new CaptionedFrame("", BoldFont(13), Qt::black, nullptr);
  frame->KeepCaptionRoom();  // the caption comes with the first chart
  historyChartCaption = frame;
  historyChartCaption->setObjectName("historyChartCaption");
  auto* layout = new QGridLayout(historyChartCaption);
  layout->setContentsMargins(kSpacing, 0, kSpacing, kSpacing);
  historyChart = MakeChart(historyChartCaption, "historyChart");
  historyChart->setMinimumHeight(kHistoryChartMinimumHeight);
  layout->addWidget(historyChart, 0, 0);
  // The style box stands in the chart's lower right corner, under the last
  // row labels' room.
  barStyle = new QCheckBox("B", historyChartCaption);
  barStyle->setObjectName("barStyle");
  barStyle->setChecked(true);
  barStyle->setToolTip("bars (ticked) or lines");
  layout->addWidget(barStyle, 0, 0, Qt::AlignRight | Qt::AlignBottom);
  barStyle->raise();
  chartStatistics = MakeLabel(historyChartCaption, "chartStatistics", Qt::AlignLeft | Qt::AlignVCenter);
  chartStatistics->setTextInteractionFlags(Qt::TextSelectableByMouse);
  chartStatistics->setVisible(false);  // shown with the first chart that has rows
  layout->addWidget(chartStatistics, 1, 0);
  layout->setVerticalSpacing(0);
  layout->setRowStretch(0, 1);
  historyChartCaption->installEventFilter(this);
  return historyChartCaption;
}

void MainWindow::ShowChartStatistics(const QString& text) {
  chartStatistics->setText(text);
  chartStatistics->setToolTip(
      text.isEmpty() ? QString() : "minimum, maximum and mean of the chart's channels over the part in view");
  FitChartStatistics();
}

void MainWindow::FitChartStatistics() {
  // The frame's height is the splitter's choice; the label does not change it.
  const QMargins margins = historyChartCaption->contentsMargins();
  const int room = historyChartCaption->height() - margins.top() - margins.bottom() - kSpacing;
  const bool fits = room - chartStatistics->sizeHint().height() >= kHistoryChartMinimumHeight;
  const bool show = !chartStatistics->text().isEmpty() && fits;
  if (show != chartStatistics->isVisible()) chartStatistics->setVisible(show);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == historyChartCaption && event->type() == QEvent::Resize) FitChartStatistics();
  return QMainWindow::eventFilter(watched, event);
}

QLayout* MainWindow::BuildBottomRow() {
  QWidget* client = centralWidget();
  auto* row = new QHBoxLayout;
  row->setSpacing(kMargin);
  screenshotButton = new QPushButton("S", client);
  screenshotButton->setObjectName("screenshotButton");
  screenshotButton->setToolTip("save a picture of the window into the screenshot folder");
  screenshotButton->setFixedSize(36, 23);
  row->addWidget(screenshotButton);
  statusLine = new StatusLine(client);
  SetUpBorderlessBox(statusLine, "statusLine", Qt::AlignLeft | Qt::AlignVCenter);
  QPalette status = statusLine->palette();
  status.setColor(QPalette::Text, QColor(128, 128, 128));
  statusLine->setPalette(status);
  row->addWidget(statusLine, 1);
  dayList = new QComboBox(client);
  dayList->setObjectName("dayList");
  dayList->setEditable(true);
  dayList->setInsertPolicy(QComboBox::NoInsert);
  dayList->lineEdit()->setReadOnly(true);  // a day is chosen from the list
  dayList->setEditText("all days");
  dayList->setFixedWidth(kSelectorWidth);
  row->addWidget(dayList);
  frameGoTo = new QLineEdit(client);
  frameGoTo->setObjectName("frameGoTo");
  frameGoTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  frameGoTo->setPlaceholderText("#");
  frameGoTo->setToolTip("type a frame number and press Enter to show that frame");
  frameGoTo->setFixedWidth(QFontMetrics(frameGoTo->font()).horizontalAdvance("50000") + 16);
  row->addWidget(frameGoTo);
  frameCounter = MakeBorderlessBox(client, "frameCounter", Qt::AlignRight | Qt::AlignVCenter);
  frameCounter->setFixedWidth(QFontMetrics(frameCounter->font()).horizontalAdvance("#50000 / 50000") + 12);
  row->addWidget(frameCounter);
  frameSelector = MakeScrollBar(client, "frameSelector");
  frameSelector->setFocusPolicy(Qt::StrongFocus);  // arrows, Page Up/Down, Home and End page through the frames
  frameSelector->setPageStep(10);
  frameSelector->setFixedWidth(kSelectorWidth);
  row->addWidget(frameSelector);
  newestButton = new QPushButton("newest", client);
  newestButton->setObjectName("newestButton");
  newestButton->setToolTip("show the newest record and sets again, and follow them (End)");
  newestButton->setFocusPolicy(Qt::NoFocus);
  newestButton->setFixedHeight(frameSelector->sizeHint().height() + 4);
  newestButton->setVisible(false);  // while following
  row->addWidget(newestButton);
  return row;
}

}  // namespace vantrel::ui
