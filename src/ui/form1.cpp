/*
 * Builds the main window's fixed-size client area: a tab control with four pages of channel rows,
 * charts and set selectors, then a status strip, the channel chart and a bottom row of controls,
 * all placed in twips. The constructor builds the menus, then the tab pages, and measures the tab
 * row's height into pageTop_ before any page is filled, because PlaceOnPage subtracts it. Every
 * channel control is stored in rows by slot, and every selector button joins the exclusive Option1
 * group with its slot as id. Drops and the close box are handed on through the filesDropped and
 * closing callbacks when they are set.
 */
#include "ui/form1.h"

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

// Caption colour of the four captioned frames on the realtime tab.
const QColor kFrameCaptionGrey(128, 128, 128);

// Keeps only URLs that name local files, so a drop of mixed URLs yields just the local paths; null
// data or data without URLs gives an empty list.
QStringList LocalPaths(const QMimeData* data) {
  QStringList paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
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
  // The client area has a fixed pixel size converted from twips, so every control placed in it
  // lands where the layout expects.
  client->setFixedSize(Px(kClientWidthTwips), Px(kClientHeightTwips));
  setCentralWidget(client);

  // One exclusive group for the selector buttons of all pages and frames, so checking any slot's
  // button clears whichever one was checked before.
  Option1 = new QButtonGroup(this);
  Option1->setObjectName("Option1");
  Option1->setExclusive(true);

  BuildMenus();

  SSTab1 = new QTabWidget(client);
  SSTab1->setObjectName("SSTab1");
  Place(SSTab1, 120, 120, 10695, 6495);
  QWidget* pages[4];
  const char* captions[4] = {"Realtime Telemetry", "Fitter Messages", "WOD", "HRD"};
  for (int i = 0; i < 4; ++i) {
    pages[i] = new QWidget;
    pages[i]->setObjectName(QString("SSTab1_%1").arg(i));
    SSTab1->addTab(pages[i], captions[i]);
  }
  // Must be measured before the Build*Tab calls below, since PlaceOnPage shifts every page control
  // up by this many pixels.
  pageTop_ = SSTab1->tabBar()->sizeHint().height() + 1;
  BuildRealtimeTab(pages[0]);
  BuildMessagesTab(pages[1]);
  BuildWodTab(pages[2]);
  BuildHrdTab(pages[3]);
  SSTab1->setCurrentIndex(0);

  BuildBelowTabs(client);
  // The main window's layout takes the fixed size of the client plus the menu bar, so the user
  // cannot resize the window.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setAcceptDrops(true);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  // A drag with no local file is left unaccepted, so the drop is refused.
  if (!LocalPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* event) {
  const QStringList paths = LocalPaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  // The drop is accepted even when no callback is set; the paths are then dropped silently.
  if (filesDropped) filesDropped(paths);
}

void Form1::closeEvent(QCloseEvent* event) {
  // The callback runs before the base class handles the event.
  if (closing) closing();
  QMainWindow::closeEvent(event);
}

void Form1::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Stores the new action through a reference to the member pointer, so each call fills the named
  // member.
  auto add = [](QMenu* menu, QAction*& action, const char* name, const char* text) {
    action = menu->addAction(text);
    action->setObjectName(name);
  };
  MnuFile = bar->addMenu("File");
  MnuFile->setObjectName("MnuFile");
  add(MnuFile, MenuFileOpen, "MenuFileOpen", "Open Binary File");
  add(MnuFile, MnuOpenLogFile, "MnuOpenLogFile", "Open Log File");
  add(MnuFile, MnuOpenCSV, "MnuOpenCSV", "Open CSV (SatNOGS)");
  add(MnuFile, MenuFileExit, "MenuFileExit", "Exit");

  MnuSettings = bar->addMenu("TLM File");
  MnuSettings->setObjectName("MnuSettings");
  add(MnuSettings, WriteCSVFile, "WriteCSVFile", "Write CSV File");
  add(MnuSettings, WriteTLMFile, "WriteTLMFile", "Write TLM File");
  add(MnuSettings, MnuWriteWODCSV, "MnuWriteWODCSV", "Write WOD CSV File");
  add(MnuSettings, MnuWriteHRDCSVFile, "MnuWriteHRDCSVFile", "Write HRD CSV File");

  MnuGraph = bar->addMenu("Graph");
  MnuGraph->setObjectName("MnuGraph");
  add(MnuGraph, MnuShowOnlyValidData, "MnuShowOnlyValidData", "Show only valid data");
  // The only checkable menu entry; it starts ticked.
  MnuShowOnlyValidData->setCheckable(true);
  MnuShowOnlyValidData->setChecked(true);

  MnuRaw = bar->addMenu("Raw");
  MnuRaw->setObjectName("MnuRaw");
  add(MnuRaw, MnuShowRawValues, "MnuShowRawValues", "Show Raw Values");

  // Info is an action placed directly on the menu bar, with no menu under it.
  MnuInfo = bar->addAction("Info");
  MnuInfo->setObjectName("MnuInfo");
}

// Page coordinates are given from the tab control's top, tab row included, so the rectangle moves
// up by pageTop_ and left by one pixel. Example: if pageTop_ is 23 and a control's twips top
// converts to 24 pixels, it moves to 1 and is then clamped to 2, keeping it inside the page.
void Form1::PlaceOnPage(QWidget* w, int left, int top, int width, int height) {
  QRect r = TwipRect(left, top, width, height);
  r.translate(-1, -pageTop_);
  if (r.top() < 2) r.moveTop(2);
  w->setGeometry(r);
}

void Form1::AddRow(QWidget* parent, int slot, int left, int top, bool valueBox, int boxWidth, int unitLeft,
                   int unitWidth) {
  // slot indexes a std::array without bounds checking, so it must be below kChannelSlots.
  ChannelRow& row = rows[slot];
  row.Option1 = new QRadioButton(parent);
  row.Option1->setObjectName(QString("Option1_%1").arg(slot));
  // Offsets inside the row, in twips: selector at left+120, name at left+480, value box at
  // left+2040, raised 15 twips above the row and 270 high.
  Place(row.Option1, left + 120, top, 255, 255);
  // The button id is the slot, so the group's checked id names the selected channel.
  Option1->addButton(row.Option1, slot);

  row.Label1 = MakeLabel(parent, QString("Label1_%1").arg(slot));
  Place(row.Label1, left + 480, top, 1455, 255);

  if (valueBox) {
    row.Text1 = new QLineEdit(parent);
    row.Text1->setObjectName(QString("Text1_%1").arg(slot));
    row.Text1->setReadOnly(true);
    row.Text1->setFocusPolicy(Qt::ClickFocus);
    // Zero text margins leave the whole box width for the value.
    row.Text1->setTextMargins(0, 0, 0, 0);
    QPalette palette = row.Text1->palette();
    palette.setColor(QPalette::Base, ToQColor(kWindowGrey));
    row.Text1->setPalette(palette);
    Place(row.Text1, left + 2040, top - 15, boxWidth, 270);
  }
  // Only slots for which HasLabel2 holds get a unit label; the others keep a null Label2.
  if (HasLabel2(slot)) {
    row.Label2 = MakeLabel(parent, QString("Label2_%1").arg(slot));
    Place(row.Label2, left + unitLeft, top, unitWidth, 255);
  }
}

void Form1::AddSelectorRow(QWidget* parent, int slot, int top) {
  ChannelRow& row = rows[slot];
  row.Option1 = new QRadioButton(parent);
  row.Option1->setObjectName(QString("Option1_%1").arg(slot));
  // Unlike AddRow, these controls sit directly on a tab page, so their coordinates go through
  // PlaceOnPage rather than Place.
  PlaceOnPage(row.Option1, 240, top, 255, 255);
  Option1->addButton(row.Option1, slot);
  row.Label1 = MakeLabel(parent, QString("Label1_%1").arg(slot));
  PlaceOnPage(row.Label1, 600, top, 1455, 255);
}

void Form1::BuildRealtimeTab(QWidget* page) {
  auto frame = [&](QGroupBox*& member, const char* name, const char* caption, int left, int top, int width,
                   int height) {
    member = new CaptionedFrame(caption, BoldFont(11), kFrameCaptionGrey, page);
    member->setObjectName(name);
    PlaceOnPage(member, left, top, width, height);
    return member;
  };
  // Rows start 360 twips into the frame and are 240 apart; SOLAR's 12 slots put its last row at
  // 360 + 11 × 240 = 3000 twips.
  auto column = [&](QGroupBox* box, std::initializer_list<int> slotList) {
    int top = 360;
    for (int slot : slotList) {
      AddRow(box, slot, 0, top, true);
      top += 240;
    }
  };
  column(frame(Frame3, "Frame3", "SOLAR", 120, 480, 3375, 3615), {15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3});
  column(frame(Frame4, "Frame4", "RF / PA / ANT", 3600, 480, 3495, 3615),
         {34, 35, 36, 37, 27, 29, 26, 30, 32, 33, 31, 28});
  // This column has 13 slots, so its last row sits at 360 + 12 × 240 = 3240 twips, still inside
  // the 3615-twip frame.
  column(frame(Frame2, "Frame2", "POW / EPS", 7200, 480, 3375, 3615), {23, 24, 25, 11, 4, 5, 6, 7, 8, 9, 10, 13, 12});

  frame(Frame5, "Frame5", "STATUS", 120, 4200, 10455, 2175);
  // Three columns; -1 marks the empty place of the first column.
  const int tops[6] = {360, 600, 840, 1080, 1320, 1800};
  // Indexed as columns[c][r]: row r of column c takes tops[r], and the last row drops to 1800
  // instead of following on at 1560.
  const int columns[3][6] = {{42, -1, 55, 56, 57, 45}, {50, 46, 47, 48, 49, 43}, {14, 51, 52, 53, 54, 44}};
  // Left offsets of the three columns inside the STATUS frame, in twips.
  const int shifts[3] = {0, 3480, 7080};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 6; ++r) {
      const int slot = columns[c][r];
      // Slot 42 gets a 975-twip value box and a 255-twip unit label at 3120; every other slot uses
      // the defaults.
      if (slot == 42)
        AddRow(Frame5, slot, shifts[c], tops[r], true, 975, 3120, 255);
      else if (slot >= 0)
        AddRow(Frame5, slot, shifts[c], tops[r], true);
    }
  }
}

void Form1::BuildMessagesTab(QWidget* page) {
  Text3 = new QPlainTextEdit(page);
  Text3->setObjectName("Text3");
  Text3->setReadOnly(true);
  Text3->setFrameShape(QFrame::NoFrame);
  Text3->setFont(MessageFont());
  Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = Text3->palette();
  // The text area takes the palette's Button colour as its background.
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  Text3->setPalette(palette);
  PlaceOnPage(Text3, 120, 600, 10455, 5655);
}

void Form1::BuildWodTab(QWidget* page) {
  MSChart2 = MakeChart(page, "MSChart2");
  PlaceOnPage(MSChart2, 1920, 360, 8655, 5535);
  // Pairs of slot and page top in twips; the jumps from 1320 to 1800 and from 3240 to 3600 leave
  // gaps between groups.
  const std::pair<int, int> selectors[] = {{60, 600},  {61, 840},  {62, 1080}, {63, 1320}, {64, 1800},
                                           {65, 2040}, {66, 2280}, {67, 2520}, {68, 2760}, {69, 3000},
                                           {70, 3240}, {72, 3600}, {73, 3840}};
  for (auto [slot, top] : selectors) AddSelectorRow(page, slot, top);
  // Slot 80 gets a name label only, with no selector, and slots 60 and 64 get unit labels placed
  // here rather than through AddRow.
  rows[80].Label1 = MakeLabel(page, "Label1_80");
  PlaceOnPage(rows[80].Label1, 600, 5040, 1455, 255);
  rows[60].Label2 = MakeLabel(page, "Label2_60");
  PlaceOnPage(rows[60].Label2, 3000, 600, 375, 255);
  rows[64].Label2 = MakeLabel(page, "Label2_64");
  PlaceOnPage(rows[64].Label2, 3000, 1320, 375, 255);

  Label5 = MakeLabel(page, "Label5");
  Label5->setFont(BoldFont(11));
  PlaceOnPage(Label5, 2280, 6000, 4815, 255);
  Label4 = MakeLabel(page, "Label4", Qt::AlignRight | Qt::AlignVCenter);
  PlaceOnPage(Label4, 8400, 6120, 615, 255);
  HScroll2 = MakeScrollBar(page, "HScroll2");
  PlaceOnPage(HScroll2, 9120, 6000, 1335, 375);
}

void Form1::BuildHrdTab(QWidget* page) {
  MSChart3 = MakeChart(page, "MSChart3");
  PlaceOnPage(MSChart3, 1920, 360, 8655, 5535);
  // Slots 85 to 91 stack 240 twips apart from 600, so slot 91 sits at 600 + 6 × 240 = 2040.
  for (int slot = 85; slot <= 91; ++slot) AddSelectorRow(page, slot, 600 + (slot - 85) * 240);
  Label6 = MakeLabel(page, "Label6");
  Label6->setFont(BoldFont(11));
  PlaceOnPage(Label6, 2160, 6000, 4095, 255);
  Label7 = MakeLabel(page, "Label7", Qt::AlignRight | Qt::AlignVCenter);
  PlaceOnPage(Label7, 8280, 6000, 735, 255);
  HScroll3 = MakeScrollBar(page, "HScroll3");
  PlaceOnPage(HScroll3, 9120, 6000, 1335, 375);
}

void Form1::BuildBelowTabs(QWidget* client) {
  Frame6 = new QGroupBox(client);
  Frame6->setObjectName("Frame6");
  Place(Frame6, 120, 6600, 10695, 615);
  Shape1 = new QFrame(Frame6);
  Shape1->setObjectName("Shape1");
  // A plain boxed frame filled with the lamp colour serves as the validity lamp.
  Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Shape1->setAutoFillBackground(true);
  QPalette lamp = Shape1->palette();
  lamp.setColor(QPalette::Window, ToQColor(kLampSilver));
  Shape1->setPalette(lamp);
  Place(Shape1, 240, 285, 255, 135);
  Label3 = MakeLabel(Frame6, "Label3");
  Place(Label3, 600, 240, 1455, 255);
  Label8 = MakeLabel(Frame6, "Label8", Qt::AlignRight | Qt::AlignVCenter);
  Label8->setFont(BoldFont(11));
  Place(Label8, 7080, 240, 3375, 255);

  // The chart's frame starts with an empty caption in 13-pixel bold black.
  Frame1 = new CaptionedFrame("", BoldFont(13), Qt::black, client);
  Frame1->setObjectName("Frame1");
  Place(Frame1, 120, 7320, 10695, 4575);
  MSChart1 = MakeChart(Frame1, "MSChart1");
  Place(MSChart1, 120, 240, 10455, 4215);
  Check1 = new QCheckBox("B", Frame1);
  Check1->setObjectName("Check1");
  Check1->setChecked(true);
  // The box keeps its right edge; it grows to the left where the style needs more room.
  const QRect check = TwipRect(10200, 4200, 375, 255);
  const int checkWidth = std::max(check.width(), Check1->sizeHint().width());
  // QRect::right() is left + width - 1, hence the +1. Example: a 25-pixel box whose style hints 40
  // pixels starts 15 pixels further left and keeps the same right edge.
  Check1->setGeometry(check.right() + 1 - checkWidth, check.top(), checkWidth, check.height());
  // The check box lies inside the area of MSChart1, so it is raised to stay drawn above the chart.
  Check1->raise();

  Command1 = new QPushButton("S", client);
  Command1->setObjectName("Command1");
  Place(Command1, 120, 12000, 495, 315);
  Text4 = MakeBorderlessBox(client, "Text4", Qt::AlignLeft | Qt::AlignVCenter);
  QPalette status = Text4->palette();
  // The status line shows its text in grey.
  status.setColor(QPalette::Text, QColor(128, 128, 128));
  Text4->setPalette(status);
  // The counter is wider than in the classic layout, for "#50000 / 50000";
  // the status line and the day filter make room for it.
  Place(Text4, 720, 12000, 5955, 285);
  Combo1 = new QComboBox(client);
  Combo1->setObjectName("Combo1");
  // Editable only so that the edit text can show "all days" without a matching item; the read-only
  // line edit and NoInsert keep typed text out of the list.
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->lineEdit()->setReadOnly(true);  // a day is chosen from the list
  Combo1->setEditText("all days");
  Place(Combo1, 6780, 12000, 1335, 315);
  Text2 = MakeBorderlessBox(client, "Text2", Qt::AlignRight | Qt::AlignVCenter);
  Place(Text2, 8220, 12000, 1185, 285);
  HScroll1 = MakeScrollBar(client, "HScroll1");
  HScroll1->setFocusPolicy(Qt::StrongFocus);  // arrows, Page Up/Down, Home and End page through the frames
  // Overrides the page step of 1 that MakeScrollBar sets, so Page Up and Page Down move ten
  // frames.
  HScroll1->setPageStep(10);
  Place(HScroll1, 9480, 12000, 1335, 315);
}

}  // namespace vantrel::ui
