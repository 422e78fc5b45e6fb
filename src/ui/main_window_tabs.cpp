// The five tabs of the main window, a builder each, and the rows of channel
// controls they are made of; the hints over the window's empty charts.
#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <initializer_list>
#include <iterator>

#include "state/orbit_set_kind.h"
#include "state/slots.h"
#include "ui/captioned_frame.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
#include "ui/hint_label.h"
#include "ui/main_window.h"
#include "ui/message_view.h"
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

  // STATUS and under it the antenna deployment flags, which have no place
  // among the four groups, in a group of their own.
  auto* lastColumn = new QVBoxLayout;
  lastColumn->setSpacing(kMargin);
  layout->addLayout(lastColumn);
  auto stacked = [&](QGroupBox*& member, const char* name, const char* caption) {
    member = new CaptionedFrame(caption, BoldFont(11), kFrameCaptionGrey, page);
    member->setObjectName(name);
    lastColumn->addWidget(member);
    return member;
  };

  // Three columns of six places; -1 marks an empty place. The last row of
  // each column stands apart from the others. A column takes five grid
  // columns: the four controls of its rows and a gap.
  stacked(statusGroup, "statusGroup", "STATUS");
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
  grid->setColumnStretch(columnCount * kGridColumns - 1, 1);
  statusGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  // The deployment flags of antennas 0 to 3, in STATUS's first column; the
  // group takes the room down to the other groups' foot.
  column(stacked(antennaGroup, "antennaGroup", "ANT DEPLOY"), {38, 39, 40, 41});
}

namespace {

// The find box: Enter finds the next match, Shift+Enter the one before,
// Escape leaves the box for the messages.
class FindBox : public QLineEdit {
 public:
  FindBox(QWidget* parent, std::function<void(bool backward)> find, std::function<void()> leave)
      : QLineEdit(parent), find_(std::move(find)), leave_(std::move(leave)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
      find_(event->modifiers() & Qt::ShiftModifier);
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      leave_();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  std::function<void(bool)> find_;
  std::function<void()> leave_;
};

}  // namespace

// The messages under a row that names the margin's columns and holds the find box.
void MainWindow::BuildMessagesTab(QWidget* page) {
  fitterMessages = new MessagesView(page);
  fitterMessages->setObjectName("fitterMessages");
  fitterMessages->setReadOnly(true);
  fitterMessages->setFrameShape(QFrame::NoFrame);
  fitterMessages->setFont(MessageFont());
  fitterMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = fitterMessages->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  fitterMessages->setPalette(palette);

  auto* top = new QHBoxLayout;
  top->setSpacing(kMargin);
  QLabel* columns = MakeLabel(page, "fitterMessageColumns");
  columns->setText("beside each message: its frame's record and time (UTC); a click on the record shows the frame");
  QPalette grey = columns->palette();
  grey.setColor(QPalette::WindowText, kFrameCaptionGrey);
  columns->setPalette(grey);
  top->addWidget(columns, 1);
  QLabel* findLabel = MakeLabel(page, "messageFindLabel", Qt::AlignRight | Qt::AlignVCenter);
  findLabel->setText("Find:");
  top->addWidget(findLabel);
  messageFind = new FindBox(
      page, [this](bool backward) { FindMessage(backward); },
      [this] {
        fitterMessages->ClearFind();
        messageFindResult->clear();
        fitterMessages->setFocus();
      });
  messageFind->setObjectName("messageFind");
  messageFind->setPlaceholderText("text of a message");
  messageFind->setToolTip(
      "Enter or F3: next match; Shift+Enter or Shift+F3: the one before; Esc: back to the messages");
  messageFind->setClearButtonEnabled(true);
  messageFind->setFixedWidth(QFontMetrics(messageFind->font()).horizontalAdvance("x") * 28);
  findLabel->setBuddy(messageFind);
  top->addWidget(messageFind);
  messageFindResult = MakeLabel(page, "messageFindResult");
  messageFindResult->setMinimumWidth(QFontMetrics(messageFindResult->font()).horizontalAdvance("99999 of 99999"));
  top->addWidget(messageFindResult);
  connect(messageFind, &QLineEdit::textEdited, this, [this] {
    fitterMessages->ClearFind();  // typing searches from the top
    FindMessage(false);
  });

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kMargin, kSpacing, kMargin, kMargin);
  layout->setSpacing(kSpacing);
  layout->addLayout(top);
  layout->addWidget(fitterMessages, 1);

  // Ctrl+F finds in the messages while they are shown, and follows a
  // recording on every other tab.
  findMessageAction = new QAction("Find in the fitter messages (their tab)", this);
  findMessageAction->setObjectName("findMessageAction");
  findMessageAction->setShortcut(QKeySequence::Find);
  findMessageAction->setEnabled(false);
  addAction(findMessageAction);
  connect(findMessageAction, &QAction::triggered, this, [this] {
    messageFind->setFocus();
    messageFind->selectAll();
  });
  // F3 and Shift+F3 step through the matches anywhere on the tab.
  for (const bool backward : {false, true}) {
    auto* step = new QAction(page);
    step->setObjectName(backward ? "findPreviousMessageAction" : "findNextMessageAction");
    step->setShortcut(backward ? QKeySequence(Qt::SHIFT | Qt::Key_F3) : QKeySequence(Qt::Key_F3));
    step->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    page->addAction(step);
    connect(step, &QAction::triggered, this, [this, backward] { FindMessage(backward); });
  }
  const QKeySequence followKeys = followAction->shortcut();
  connect(tabs, &QTabWidget::currentChanged, this, [this, page, followKeys](int) {
    const bool shown = tabs->currentWidget() == page;
    followAction->setShortcut(shown ? QKeySequence() : followKeys);
    findMessageAction->setEnabled(shown);
  });
}

void MainWindow::FindMessage(bool backward) {
  const QString text = messageFind->text();
  const MessagesView::Found found = fitterMessages->Find(text, backward);
  if (text.isEmpty())
    messageFindResult->clear();
  else if (found.count == 0)
    messageFindResult->setText("not found");
  else
    messageFindResult->setText(QString("%1 of %2").arg(found.match).arg(found.count));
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
  // the panel temperatures and voltages, the three totals. The first MSE and
  // the first panel temperature carry the unit of their group; the total
  // solar current has a selector alone, as the other rows here, while its
  // value box and unit label stay off the window.
  int row = 0;
  for (int slot = kWod.firstSlot; slot < kWod.firstSlot + kWod.channels; ++slot) {
    if (slot == kWodPanelUnitSlot) grid->setRowMinimumHeight(row++, RowHeight());
    if (slot == kWodSolarCurrentSlot) {
      AddSelectorRow(page, grid, row++, slot);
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

namespace {

bool IsWodKind(const OrbitSetKind& kind) { return kind.id == OrbitSetId::Wod; }

// "0-11", "12, 16 and 20": the frame types of a kind's chunks.
QString ChunkTypesText(const OrbitSetKind& kind) {
  const std::span<const int> types = kind.chunkTypes;
  bool run = true;
  for (std::size_t i = 1; i < types.size(); ++i) run = run && types[i] == types[i - 1] + 1;
  if (run) return QString("%1-%2").arg(types.front()).arg(types.back());
  QString text;
  for (std::size_t i = 0; i < types.size(); ++i)
    text += (i == 0 ? "" : i + 1 == types.size() ? " and " : ", ") + QString::number(types[i]);
  return text;
}

QString GroupChartHint(const OrbitSetKind& kind, bool setsHeld) {
  const QString name = QString::fromUtf8(kind.name.data(), static_cast<qsizetype>(kind.name.size()));
  if (!setsHeld)
    return QString(
               "No %1 set is held.\nA set comes with the frames of types %2; the channel buttons on the left "
               "work once one is held.")
        .arg(name, ChunkTypesText(kind));
  if (IsWodKind(kind))
    return "Choose an MSE temperature, a panel temperature or a panel voltage on the left:\nits group is drawn "
           "here, the channel alone in the chart below.";
  return "Choose a sun sensor on the left:\nthe five sensors are drawn here, the chosen one alone in the chart "
         "below.";
}

// "Ctrl+O": an action's shortcut as the menus show it.
QString Keys(const QAction* action) { return action->shortcut().toString(QKeySequence::NativeText); }

}  // namespace

void MainWindow::BuildHints() {
  wodChartHint = new HintLabel(wodChart, "wodChartHint");
  hrdChartHint = new HintLabel(hrdChart, "hrdChartHint");
  ShowGroupChartHint(kWod, false, false);
  ShowGroupChartHint(kHrd, false, false);
  EnableOrbitChannels(kWod, false);
  EnableOrbitChannels(kHrd, false);

  startHint = new HintLabel(historyChart, "startHint");
  startHint->setTextFormat(Qt::RichText);
  startHint->setFont(BodyFont());
  const auto entry = [](const QAction* action) {
    QString caption = action->text();
    caption.remove('&');
    return "<b>" + caption.toHtmlEscaped() + "</b>&nbsp;&nbsp;" + Keys(action).toHtmlEscaped();
  };
  const QString gap = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
  startHint->setText(
      "<p style=\"font-size:15px\"><b>Open a recording from the File menu, or drop its files on the window.</b></p>"
      "<p>" +
      entry(openBinaryAction) + gap + entry(openLogAction) + gap + entry(openSatnogsAction) + gap +
      entry(followAction) +
      "</p>"
      "<p>Then: a channel's round button charts it here, Ctrl+click adds a channel to the chart;<br>"
      "the frame selector at the bottom right pages through the frames (arrows, Page Up, Page Down, Home, End);<br>"
      "<b>Reload</b>&nbsp;&nbsp;" +
      Keys(reloadAction) + gap + "<b>Close</b>&nbsp;&nbsp;" + Keys(closeAction) + gap + "<b>Exit</b>&nbsp;&nbsp;" +
      Keys(exitAction) + "</p>");
}

void MainWindow::EnableOrbitChannels(const OrbitSetKind& kind, bool enabled) {
  for (int slot = kind.firstSlot; slot <= kind.lastSlot; ++slot) {
    const ChannelRow& row = rows[static_cast<std::size_t>(slot)];
    for (QWidget* w : {static_cast<QWidget*>(row.channelButton), static_cast<QWidget*>(row.channelLabel),
                       static_cast<QWidget*>(row.unitLabel)})
      if (w) w->setEnabled(enabled);
  }
}

void MainWindow::ShowGroupChartHint(const OrbitSetKind& kind, bool setsHeld, bool drawn) {
  HintLabel* hint = IsWodKind(kind) ? wodChartHint : hrdChartHint;
  const QString text = GroupChartHint(kind, setsHeld);
  if (hint->text() != text) hint->setText(text);
  if (hint->isVisibleTo(hint->parentWidget()) == drawn) hint->setVisible(!drawn);
}

}  // namespace vantrel::ui
