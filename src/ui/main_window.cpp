/*
 * Builds the main window's controls in a fixed order and passes two of its events out through
 * callbacks. The constructor makes the menus first, then the five tab pages, each filled by its
 * builder, then the status strip, history chart and bottom row, and last the hints, which read
 * controls and actions made before them. Dropped local files go to filesDropped and a close goes
 * to closing, each only when set. FitChartStatistics shows or hides the statistics under the
 * history chart when their text changes or the chart's frame is resized.
 */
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
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>

#include "sources/batch.h"
#include "ui/about_box.h"
#include "ui/captioned_frame.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
#include "ui/program_icon.h"
#include "ui/user_guide.h"
#include "ui/window_layout.h"

namespace vantrel::ui {
namespace {

// Colour of the raw-values note's text in the tab bar's corner.
const QColor kRawNoteColour(176, 48, 96);
// The history chart: a plot of at least 160 pixels with its row labels.
constexpr int kHistoryChartMinimumHeight = 200;

// Collects the local-file paths of a drag's URLs, in their order. Null data, data without URLs, or
// only non-local URLs give an empty list, which both drag handlers treat as nothing to take.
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

  // The client fills its background with the palette's Window grey, and the controls built inside
  // it inherit its body font.
  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setFont(BodyFont());
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  // Made before the tabs because AddRow puts each selector button into this group with its slot as
  // id; being exclusive, it lets one channel button be checked at a time.
  channelButtons = new QButtonGroup(this);
  channelButtons->setObjectName("channelButtons");
  channelButtons->setExclusive(true);

  // The menus come before the tabs because BuildMessagesTab reads followAction's shortcut and
  // BuildHints reads the actions' texts and shortcuts, and those action pointers are null until
  // here.
  BuildMenus();

  // The tabs' pages first, then each filled by its builder.
  struct Tab {
    const char* caption;
    void (MainWindow::*build)(QWidget* page);
  };
  const Tab tabList[] = {{"Realtime Telemetry", &MainWindow::BuildRealtimeTab},
                         {"Fitter Messages", &MainWindow::BuildMessagesTab},
                         {"WOD", &MainWindow::BuildWodTab},
                         {"HRD", &MainWindow::BuildHrdTab},
                         {"Pass", &MainWindow::BuildPassTab}};
  tabs = new QTabWidget;
  tabs->setObjectName("tabs");
  for (const Tab& tab : tabList) {
    auto* page = new QWidget;
    page->setObjectName(QString("tabs_%1").arg(tabs->count()));
    page->setAutoFillBackground(true);  // over the style's lighter pane
    tabs->addTab(page, tab.caption);
  }
  // The pages were added in tabList's order, so widget(i) is the page made for tabList[i]'s
  // caption.
  for (int i = 0; i < tabs->count(); ++i) (this->*tabList[i].build)(tabs->widget(i));
  // The first addTab already made index 0 current, so this emits no currentChanged.
  // findMessageAction therefore stays disabled, and followAction keeps Ctrl+F, until the user
  // switches tabs.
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
  // The tabs take any height the upper part gets beyond the status strip's fixed height.
  upperLayout->addWidget(tabs, 1);
  upperLayout->addWidget(BuildStatusStrip());

  splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName("splitter");
  // The handle can never collapse either part to nothing.
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(upper);
  splitter->addWidget(BuildHistoryChart());
  // With factors 0 and 1, height the splitter gains or loses goes to the history chart, not to the
  // upper part.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(kMargin, kSpacing, kMargin, kSpacing);
  layout->setSpacing(kSpacing);
  layout->addWidget(splitter, 1);
  // The bottom row lies below the splitter, outside it, so moving the handle never changes its
  // height.
  layout->addLayout(BuildBottomRow());
  // Last, because the hints overlay wodChart, hrdChart and historyChart and quote the menus'
  // actions, all of which exist only now.
  BuildHints();
  setAcceptDrops(true);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only a drag carrying at least one local file is accepted; otherwise Qt refuses it and
  // dropEvent is not called for it.
  if (!LocalPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = LocalPaths(event->mimeData());
  // The paths are read again from the drop itself, and a drop without local files is ignored.
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  if (filesDropped) filesDropped(paths);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // closing runs before the base handler, which accepts the close by default.
  if (closing) closing();
  QMainWindow::closeEvent(event);
}

// The entries are the actions above recentSeparator. With two batches the list is [a, b,
// separator, Clear list], indexOf gives 2, and mid(0, 2) returns [a, b].
QList<QAction*> MainWindow::RecentEntries() const {
  const QList<QAction*> all = recentMenu->actions();
  return all.mid(0, all.indexOf(recentSeparator));
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Takes the action pointer by reference, so the member named at each call is set, and gives the
  // action that member's name as its object name.
  auto add = [](QMenu* menu, QAction*& action, const char* name, const char* text) {
    action = menu->addAction(text);
    action->setObjectName(name);
  };
  fileMenu = bar->addMenu("&File");
  fileMenu->setObjectName("fileMenu");
  add(fileMenu, openBinaryAction, "openBinaryAction", "Open &Binary File");
  add(fileMenu, openLogAction, "openLogAction", "Open &Log File");
  add(fileMenu, openSatnogsAction, "openSatnogsAction", "Open CSV (&SatNOGS)");
  add(fileMenu, followAction, "followAction", "F&ollow recording...");
  add(fileMenu, stopFollowingAction, "stopFollowingAction", "S&top following");
  add(fileMenu, newestAction, "newestAction", "Show &newest");
  add(fileMenu, reloadAction, "reloadAction", "&Reload");
  recentMenu = fileMenu->addMenu("Recent &files");
  recentMenu->setObjectName("recentMenu");
  recentMenu->setToolTipsVisible(true);  // an entry's tool tip lists its files
  // The recent batches stand above the separator.
  recentSeparator = recentMenu->addSeparator();
  add(recentMenu, clearRecentAction, "clearRecentAction", "&Clear list");
  add(fileMenu, closeAction, "closeAction", "&Close");
  add(fileMenu, exitAction, "exitAction", "E&xit");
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
  closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  closeAction->setEnabled(false);  // until something is loaded
  exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  exportMenu = bar->addMenu("&TLM File");
  exportMenu->setObjectName("exportMenu");
  // Each export beside the input, then the same to a file chosen in a dialog.
  add(exportMenu, exportCsvAction, "exportCsvAction", "Write &CSV File");
  add(exportMenu, exportCsvToAction, "exportCsvToAction", "Write CSV F&ile to...");
  add(exportMenu, exportReportAction, "exportReportAction", "Write T&LM File");
  add(exportMenu, exportReportToAction, "exportReportToAction", "Write TLM File t&o...");
  add(exportMenu, exportWodAction, "exportWodAction", "Write &WOD CSV File");
  add(exportMenu, exportWodToAction, "exportWodToAction", "Write WO&D CSV File to...");
  add(exportMenu, exportHrdAction, "exportHrdAction", "Write &HRD CSV File");
  add(exportMenu, exportHrdToAction, "exportHrdToAction", "Write H&RD CSV File to...");

  graphMenu = bar->addMenu("&Graph");
  graphMenu->setObjectName("graphMenu");
  add(graphMenu, validOnlyAction, "validOnlyAction", "Show only &valid data");
  validOnlyAction->setCheckable(true);
  validOnlyAction->setChecked(true);
  add(graphMenu, timeAxisAction, "timeAxisAction", "&Time axis");
  timeAxisAction->setCheckable(true);
  timeAxisAction->setEnabled(false);
  timeAxisAction->setToolTip("the history chart over the records' times; greyed when a shown record has no time");

  rawMenu = bar->addMenu("&Raw");
  rawMenu->setObjectName("rawMenu");
  add(rawMenu, showRawAction, "showRawAction", "Show &Raw Values");
  showRawAction->setCheckable(true);

  aboutAction = bar->addAction("&Info");
  aboutAction->setObjectName("aboutAction");

  // Help of the program itself; each entry opens a window of its own.
  helpMenu = bar->addMenu("&Help");
  helpMenu->setObjectName("helpMenu");
  add(helpMenu, userGuideAction, "userGuideAction", "&User guide...");
  userGuideAction->setShortcut(QKeySequence(Qt::Key_F1));
  add(helpMenu, shortcutsAction, "shortcutsAction", "&Keyboard shortcuts...");
  add(helpMenu, helpAboutAction, "helpAboutAction", "&About...");
  // Each Help entry opens its window with this window passed in; because this is also the context
  // object, the connection is dropped when the window is destroyed.
  connect(userGuideAction, &QAction::triggered, this, [this] { ShowUserGuide(this); });
  connect(shortcutsAction, &QAction::triggered, this, [this] { ShowShortcutList(this); });
  connect(helpAboutAction, &QAction::triggered, this, [this] { ShowAboutBox(this); });
}

// Builds the row of lamp, validity text and time that the constructor places under the tabs.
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
  // Wide enough for "telemetry invalid" plus a gap, so the label keeps one width while its text
  // changes.
  validityText->setMinimumWidth(QFontMetrics(validityText->font()).horizontalAdvance("telemetry invalid") + kSpacing);
  layout->addWidget(validityText);
  layout->addStretch(1);
  timeLabel = MakeLabel(statusStrip, "timeLabel", Qt::AlignRight | Qt::AlignVCenter);
  timeLabel->setFont(BoldFont(11));
  timeLabel->setToolTip("time of the shown frame or set, as received");
  // The width of a full sample date and time in this bold font, so the label does not grow as the
  // shown times change.
  timeLabel->setMinimumWidth(QFontMetrics(timeLabel->font()).horizontalAdvance("2026-03-14 23:30:00 UTC"));
  layout->addWidget(timeLabel);
  // Fixed height, so in the upper part only the tabs take extra height.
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
  chartBars = new QCheckBox("B", historyChartCaption);
  chartBars->setObjectName("chartBars");
  chartBars->setChecked(true);
  chartBars->setToolTip("bars (ticked) or lines; overlaid channels are always lines");
  // The chart and the bars box share cell (0, 0). The box is aligned to the cell's lower right and
  // raised so it is drawn on top of the chart.
  layout->addWidget(chartBars, 0, 0, Qt::AlignRight | Qt::AlignBottom);
  chartBars->raise();
  // Passes the box's hinted width plus kSpacing, the room the box takes at the chart's right edge.
  historyChart->KeepLegendClearOf(chartBars->sizeHint().width() + kSpacing);
  chartStatistics = new StatisticsLabel(historyChartCaption);
  chartStatistics->setObjectName("chartStatistics");
  chartStatistics->setVisible(false);  // shown with the first chart that has rows
  layout->addWidget(chartStatistics, 1, 0);
  // Row 1 holds the statistics under the chart. With no vertical spacing and stretch only on row
  // 0, hiding the statistics gives all their height back to the chart.
  layout->setVerticalSpacing(0);
  layout->setRowStretch(0, 1);
  historyChartCaption->installEventFilter(this);
  return historyChartCaption;
}

void MainWindow::ShowChartStatistics(const QString& text) {
  chartStatistics->setText(text);
  // An empty text also clears the tool tip; otherwise the tool tip repeats the text under a
  // heading.
  chartStatistics->setToolTip(
      text.isEmpty() ? QString()
                     : "minimum, maximum and mean of the chart's channels over the part in view:\n\n" + text);
  // Visibility is decided here, so a new text can still stay hidden if the frame is too short.
  FitChartStatistics();
}

void MainWindow::FitChartStatistics() {
  // The frame's height is the splitter's choice; the label does not change it.
  const QMargins margins = historyChartCaption->contentsMargins();
  const int room = historyChartCaption->height() - margins.top() - margins.bottom() - kSpacing;
  // The lines take as many columns as the chart's width gives them.
  const bool fits = room - chartStatistics->heightForWidth(historyChart->width()) >= kHistoryChartMinimumHeight;
  const bool show = !chartStatistics->text().isEmpty() && fits;
  // setVisible is called only on a change; toggling the label relays out the frame's grid, which
  // changes the chart's height but not the frame's.
  if (show != chartStatistics->isVisible()) chartStatistics->setVisible(show);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the chart's frame trigger a refit, and every event goes on to the base filter;
  // none is consumed.
  if (watched == historyChartCaption && event->type() == QEvent::Resize) FitChartStatistics();
  return QMainWindow::eventFilter(watched, event);
}

QLayout* MainWindow::BuildBottomRow() {
  // The row's widgets are parented to the central widget, which the constructor has set by the
  // time it calls this; the constructor also adds the returned layout.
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
  // Stretch 3 against the selector's 2: extra width goes to both until the selector reaches its
  // 640-pixel maximum, and after that only to the status line.
  row->addWidget(statusLine, 3);
  dayList = new QComboBox(client);
  dayList->setObjectName("dayList");
  // Editable only so that it can show "all days" as edit text that is not an item; the read-only
  // line edit and NoInsert keep typing from adding entries.
  dayList->setEditable(true);
  dayList->setInsertPolicy(QComboBox::NoInsert);
  dayList->lineEdit()->setReadOnly(true);  // a day is chosen from the list
  dayList->setEditText("all days");
  dayList->setFixedWidth(kSelectorWidth);
  row->addWidget(dayList);
  frameGoTo = new QLineEdit(client);
  frameGoTo->setObjectName("frameGoTo");
  frameGoTo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  frameGoTo->setPlaceholderText("# or time");
  frameGoTo->setToolTip(
      "type a frame number or a time (hh:mm:ss or YYYY-MM-DD hh:mm:ss, UTC) and press Enter to show that frame");
  frameGoTo->setFixedWidth(QFontMetrics(frameGoTo->font()).horizontalAdvance("2026-03-14 23:30:00") + 16);
  row->addWidget(frameGoTo);
  frameCounter = MakeBorderlessBox(client, "frameCounter", Qt::AlignRight | Qt::AlignVCenter);
  frameCounter->setFixedWidth(QFontMetrics(frameCounter->font()).horizontalAdvance("#50000 / 50000") + 12);
  row->addWidget(frameCounter);
  frameSelector = MakeScrollBar(client, "frameSelector");
  // Arrows, Page Up/Down (a tenth of the frames), Home and End page through
  // the frames; the selector takes a share of the room a wider window gives.
  frameSelector->setFocusPolicy(Qt::StrongFocus);
  frameSelector->setToolTip(
      "the frame shown: drag, or click and use the arrows (one frame), Page Up/Down (a tenth "
      "of the frames), Home and End");
  frameSelector->setMinimumWidth(2 * kSelectorWidth);
  frameSelector->setMaximumWidth(640);  // beyond, the status line takes the room
  frameSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  row->addWidget(frameSelector, 2);
  newestButton = new QPushButton("newest", client);
  newestButton->setObjectName("newestButton");
  newestButton->setToolTip("show the newest record and sets again, and follow them (End)");
  // A click on it leaves keyboard focus where it was, for example on the frame selector.
  newestButton->setFocusPolicy(Qt::NoFocus);
  newestButton->setFixedHeight(frameSelector->sizeHint().height() + 4);
  newestButton->setVisible(false);  // while following
  row->addWidget(newestButton);
  return row;
}

}  // namespace vantrel::ui
