// The five tabs of the main window, a builder each, and the rows of channel
// controls they are made of.
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <initializer_list>
#include <iterator>

#include "state/orbit_set_kind.h"
#include "state/slots.h"
#include "ui/captioned_frame.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/pass_view.h"
#include "ui/window_layout.h"

namespace vantrel::ui {
namespace {

const QColor kNoteRed(176, 0, 0);  // a set's note: what it lacks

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

}  // namespace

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
  r.valueBox->setFixedSize(slot == kSequenceNumberSlot ? kWideValueBoxWidth : kValueBoxWidth, RowHeight());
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
  // each column stands apart from the others. A column takes five grid
  // columns: the four controls of its rows and a gap.
  frame(statusGroup, "statusGroup", "STATUS");
  QGridLayout* grid = RowGrid(statusGroup);
  constexpr int kPlaces = 6;
  constexpr int kGridColumns = 5;
  const int columns[][kPlaces] = {{42, -1, 55, 56, 57, 45}, {50, 46, 47, 48, 49, 43}, {14, 51, 52, 53, 54, 44}};
  const int rowOf[kPlaces] = {0, 1, 2, 3, 4, 6};
  const int columnCount = static_cast<int>(std::size(columns));
  const int rowCount = rowOf[kPlaces - 1] + 1;
  for (int c = 0; c < columnCount; ++c) {
    for (int r = 0; r < kPlaces; ++r)
      if (columns[c][r] >= 0) AddRow(statusGroup, grid, rowOf[r], c * kGridColumns, columns[c][r]);
    if (c + 1 < columnCount) grid->setColumnMinimumWidth(c * kGridColumns + 4, kMargin);
  }
  for (int r = 0; r < rowCount; ++r) grid->setRowMinimumHeight(r, RowHeight());
  grid->setRowStretch(rowCount, 1);
  grid->setColumnStretch(columnCount * kGridColumns - 1, 1);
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
  // The selectors of the kind's channels: the MSE temperatures, an empty row,
  // the panel temperatures and voltages, an empty row in place of the total
  // solar current (it has none here), the totals. The first MSE and the first
  // panel temperature carry the unit of their group.
  int row = 0;
  for (int slot = kWod.firstSlot; slot < kWod.firstSlot + kWod.channels; ++slot) {
    if (slot == kWodPanelUnitSlot) grid->setRowMinimumHeight(row++, RowHeight());
    if (slot == kWodSolarCurrentSlot) {
      grid->setRowMinimumHeight(row++, RowHeight());
      continue;
    }
    AddSelectorRow(page, grid, row, slot);
    if (HasUnitLabel(slot)) {
      rows[slot].unitLabel = MakeLabel(page, QString("unitLabel_%1").arg(slot));
      grid->addWidget(rows[slot].unitLabel, row, 2);
    }
    ++row;
  }
  grid->setRowStretch(row, 1);
  ChannelRow& foot = rows[kWodFootLabelSlot];
  foot.channelLabel = MakeLabel(page, QString("channelLabel_%1").arg(kWodFootLabelSlot));
  grid->addWidget(foot.channelLabel, row + 1, 1);
}

void MainWindow::BuildHrdTab(QWidget* page) {
  QGridLayout* grid =
      BuildOrbitPage(page, hrdChart, "hrdChart", hrdChartCaption, "hrdChartCaption", hrdSetTime, "hrdSetTime",
                     hrdSetNote, "hrdSetNote", hrdSetPosition, "hrdSetPosition", hrdSetSelector, "hrdSetSelector");
  int row = 0;
  for (int slot = kHrd.firstSlot; slot < kHrd.firstSlot + kHrd.channels; ++slot)
    AddSelectorRow(page, grid, row++, slot);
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

}  // namespace vantrel::ui
