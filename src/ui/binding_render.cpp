// Rendering: the controls whose revisions moved since the last rendering
// are written into their widgets, and the window's title.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <filesystem>

#include "commands/commands.h"
#include "state/orbit_sets.h"
#include "ui/binding.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
#include "ui/hint_label.h"
#include "ui/message_view.h"
#include "ui/pass_view.h"
#include "view/channel_chart.h"
#include "view/chart_stats.h"
#include "view/frame_view.h"

namespace vantrel::ui {
namespace {

// True once for every change of a control: its revision moved since seen.
template <class Control>
bool Moved(const Control& control, std::uint64_t& seen) {
  if (control.revision() == seen) return false;
  seen = control.revision();
  return true;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

void SetBackground(QWidget* widget, QPalette::ColorRole role, Rgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, QColor(colour.r, colour.g, colour.b));
  widget->setPalette(palette);
}

void RenderScrollBar(QScrollBar* widget, const ScrollBar& bar) {
  const QSignalBlocker blocker(widget);
  widget->setRange(bar.min(), bar.max());
  widget->setValue(bar.value());
  widget->setEnabled(bar.enabled());
}

QString FileName(const std::string& path) { return QFile::decodeName(std::filesystem::path(path).filename().c_str()); }

// The batch: its last file's name, " (Vantrel-2 raw values)" in raw mode, "+N" for its
// other files, and the kinds of a batch of mixed kinds.
QString BatchTitle(const Session& session) {
  QString title = FileName(session.currentPath);
  if (session.rawMode) title += " (Vantrel-2 raw values)";
  const std::vector<std::string>& batch = session.batchPaths;
  if (batch.size() > 1) title += QString(" +%1").arg(batch.size() - 1);
  if (!session.batchFormat && !FormatOfPaths(batch)) title += " (" + Text(KindsText(session.batchFormat, batch)) + ")";
  return title;
}

// A day pick: the log files the day's lines came from, and the day.
QString DayTitle(const Session& session) {
  QStringList names;
  for (const std::string& path : session.dayFiles) names << FileName(path);
  return names.join(", ") + " (day " + Text(session.view.chosenDay) + ")";
}

}  // namespace

QString WindowTitle(const Session& session) {
  const QString program = Text(std::string(kProgramTitle));
  if (session.currentPath.empty()) return program;
  QString title = session.dayFiles.empty() ? BatchTitle(session) : DayTitle(session);
  if (session.view.following) title += " (following)";
  return title + " - " + program;
}

bool Binding::GroupMoved(ViewGroup group) {
  std::uint64_t& seen = seenGroup_[static_cast<std::size_t>(group)];
  const std::uint64_t revision = session_.view.Revision(group);
  if (revision == seen) return false;
  seen = revision;
  return true;
}

// A label's text, set only when its control moved since the last render.
void Binding::RenderLabel(QLabel* widget, const Tracked<std::string>& text, std::uint64_t& seen) {
  if (!Moved(text, seen)) return;
  widget->setText(Text(text));
  touched_.push_back(widget);
}

void Binding::Render() {
  touched_.clear();
  if (GroupMoved(ViewGroup::ValueBoxes)) RenderValueBoxes();
  if (GroupMoved(ViewGroup::Captions)) RenderCaptions();
  if (GroupMoved(ViewGroup::Selection)) RenderSelection();
  if (GroupMoved(ViewGroup::Counter)) RenderCounter();
  if (GroupMoved(ViewGroup::OrbitSets)) RenderOrbitSets();
  if (GroupMoved(ViewGroup::Status)) RenderStatus();
  if (GroupMoved(ViewGroup::Lamp)) RenderLamp();
  // The fitter messages (megabytes for a long recording) are laid out only
  // while their page is on screen; it catches up when it is shown.
  if (window_.fitterMessages->isVisible() && GroupMoved(ViewGroup::Messages)) RenderMessages();
  if (GroupMoved(ViewGroup::Combo)) RenderCombo();
  if (GroupMoved(ViewGroup::Menus)) RenderMenus();
  if (GroupMoved(ViewGroup::Pass)) RenderPassQuality();
  RenderCharts();
  RenderMarker();
  RenderHints();
  RenderTitle();
  // The busy pointer is the host's: it sets it when the core asks.
}

void Binding::RenderValueBoxes() {
  for (int slot = 0; slot < kChannelSlots; ++slot) {
    QLineEdit* box = window_.rows[slot].valueBox;
    if (box && Moved(session_.view.valueBox[slot], seenSlot_[slot].text)) {
      box->setText(Text(session_.view.valueBox[slot]));
      box->setCursorPosition(0);
      touched_.push_back(box);
    }
  }
}

void Binding::RenderCaptions() {
  const ViewState& view = session_.view;
  for (int slot = 0; slot < kChannelSlots; ++slot) {
    const ChannelRow& row = window_.rows[slot];
    if (row.channelLabel) RenderLabel(row.channelLabel, view.channelLabel[slot], seenSlot_[slot].name);
    if (row.unitLabel) RenderLabel(row.unitLabel, view.unitLabel[slot], seenSlot_[slot].unit);
  }
  RenderLabel(window_.wodChartCaption, view.wodChartCaption, seen_.wodChartCaption);
  RenderLabel(window_.hrdChartCaption, view.hrdChartCaption, seen_.hrdChartCaption);
  if (Moved(view.historyChartCaption, seen_.historyChartCaption)) {
    window_.historyChartCaption->setTitle(Text(view.historyChartCaption));
    touched_.push_back(window_.historyChartCaption);
  }
}

void Binding::RenderSelection() {
  for (int slot = 0; slot < kChannelSlots; ++slot) {
    QLineEdit* box = window_.rows[slot].valueBox;
    if (box && Moved(session_.view.valueBoxBackground[slot], seenSlot_[slot].back)) {
      SetBackground(box, QPalette::Base, session_.view.valueBoxBackground[slot]);
      touched_.push_back(box);
    }
  }
  if (Moved(session_.view.chosenButton, seen_.chosenButton)) RenderChosenButton();
}

// Exactly the view state's button is chosen; none when it names no button on
// the window.
void Binding::RenderChosenButton() {
  const int chosen = session_.view.chosenButton;
  QRadioButton* button = chosen >= 0 && chosen < kChannelSlots ? window_.rows[chosen].channelButton : nullptr;
  if (window_.channelButtons->checkedButton() == button) return;
  if (button) {
    button->setChecked(true);
  } else {
    window_.channelButtons->setExclusive(false);
    window_.channelButtons->checkedButton()->setChecked(false);
    window_.channelButtons->setExclusive(true);
  }
  touched_.push_back(window_.channelButtons);
}

void Binding::RenderCounter() {
  if (Moved(session_.view.frameCounter, seen_.frameCounter)) {
    window_.frameCounter->setText(Text(session_.view.frameCounter));
    touched_.push_back(window_.frameCounter);
  }
  if (Moved(session_.view.frameSelector, seen_.frameSelector)) {
    RenderScrollBar(window_.frameSelector, session_.view.frameSelector);
    window_.frameSelector->setPageStep(FramePageStep(session_.view.frameSelector.max()));
    touched_.push_back(window_.frameSelector);
  }
}

void Binding::RenderOrbitSets() {
  const ViewState& view = session_.view;
  if (Moved(view.wodSetSelector, seen_.wodSetSelector)) {
    RenderScrollBar(window_.wodSetSelector, view.wodSetSelector);
    touched_.push_back(window_.wodSetSelector);
  }
  if (Moved(view.hrdSetSelector, seen_.hrdSetSelector)) {
    RenderScrollBar(window_.hrdSetSelector, view.hrdSetSelector);
    touched_.push_back(window_.hrdSetSelector);
  }
  RenderLabel(window_.wodSetPosition, view.wodSetPosition, seen_.wodSetPosition);
  RenderLabel(window_.hrdSetPosition, view.hrdSetPosition, seen_.hrdSetPosition);
  RenderLabel(window_.wodSetNote, view.wodSetNote, seen_.wodSetNote);
  RenderLabel(window_.hrdSetNote, view.hrdSetNote, seen_.hrdSetNote);
  RenderLabel(window_.wodSetTime, view.wodSetTime, seen_.wodSetTime);
  RenderLabel(window_.hrdSetTime, view.hrdSetTime, seen_.hrdSetTime);
  if (Moved(view.wodChannelsEnabled, seen_.wodChannelsEnabled))
    window_.EnableOrbitChannels(kWod, view.wodChannelsEnabled);
  if (Moved(view.hrdChannelsEnabled, seen_.hrdChannelsEnabled))
    window_.EnableOrbitChannels(kHrd, view.hrdChannelsEnabled);
}

// The hints over empty charts: over the history chart while nothing is
// loaded, over a group chart until a group is drawn.
void Binding::RenderHints() {
  const bool nothingLoaded = session_.currentPath.empty() && session_.store.frameCount() == 0;
  if (window_.startHint->isVisibleTo(window_.historyChart) != nothingLoaded)
    window_.startHint->setVisible(nothingLoaded);
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    window_.ShowGroupChartHint(*kind, OrbitChannelsEnabled(session_.view, *kind),
                               !GroupChart(session_.charts, *kind).series.empty());
}

void Binding::RenderStatus() {
  if (!Moved(session_.view.statusLine, seen_.statusLine)) return;
  window_.statusLine->SetFullText(Text(session_.view.statusLine));
  touched_.push_back(window_.statusLine);
}

void Binding::RenderTitle() {
  const QString title = WindowTitle(session_);
  if (title == window_.windowTitle()) return;
  window_.setWindowTitle(title);
  touched_.push_back(&window_);
}

void Binding::RenderLamp() {
  const ViewState& view = session_.view;
  if (Moved(view.validityLamp, seen_.validityLamp)) {
    SetBackground(window_.validityLamp, QPalette::Window, view.validityLamp);
    touched_.push_back(window_.validityLamp);
  }
  if (Moved(view.validityText, seen_.validityText)) {
    window_.validityText->setText(Text(view.validityText));
    touched_.push_back(window_.validityText);
  }
  if (Moved(view.timeLabel, seen_.timeLabel)) {
    window_.timeLabel->setText(Text(view.timeLabel));
    touched_.push_back(window_.timeLabel);
  }
}

// The fitter messages only grow between clears: the new part is appended.
// Their bytes are shown one character each, as the satellite sent them, and
// CR LF ends a line; a CR at the end waits for its LF.
void Binding::RenderMessages() {
  const AppendOnlyText& messages = session_.view.fitterMessages;
  const std::string& text = messages.text();
  std::size_t end = text.size();
  if (end > 0 && text[end - 1] == '\r') --end;
  auto shown = [&text](std::size_t from, std::size_t to) {
    QString part = QString::fromLatin1(text.data() + from, static_cast<qsizetype>(to - from));
    part.replace("\r\n", "\n");
    return part;
  };
  if (messages.generation() != shownGeneration_ || end < shownSize_) {
    window_.fitterMessages->setPlainText(shown(0, end));
  } else if (end > shownSize_) {
    QTextCursor cursor(window_.fitterMessages->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown(shownSize_, end));
  }
  shownGeneration_ = messages.generation();
  shownSize_ = end;
  window_.fitterMessages->MarksChanged();
  touched_.push_back(window_.fitterMessages);
}

void Binding::RenderCombo() {
  const ComboBox& combo = session_.view.dayList;
  if (!Moved(combo, seen_.dayList)) return;
  const QSignalBlocker blocker(window_.dayList);
  const auto& items = combo.items();
  if (static_cast<std::size_t>(shownComboItems_) > items.size()) {
    window_.dayList->clear();
    shownComboItems_ = 0;
  }
  for (std::size_t i = static_cast<std::size_t>(shownComboItems_); i < items.size(); ++i)
    window_.dayList->addItem(Text(items[i]));
  shownComboItems_ = static_cast<int>(items.size());
  window_.dayList->setEditText(Text(combo.text()));
  touched_.push_back(window_.dayList);
}

void Binding::RenderMenus() {
  const ViewState& view = session_.view;
  if (Moved(view.validOnly, seen_.validOnly)) {
    window_.validOnlyAction->setChecked(view.validOnly);
    touched_.push_back(window_.validOnlyAction);
  }
  if (Moved(view.showRawChecked, seen_.showRawChecked)) {
    window_.validOnlyAction->setEnabled(!view.showRawChecked);  // raw records have no validity flags
    window_.showRawAction->setChecked(view.showRawChecked);
    window_.rawValuesNote->setVisible(view.showRawChecked);
    for (QObject* widget : {static_cast<QObject*>(window_.validOnlyAction),
                            static_cast<QObject*>(window_.showRawAction), static_cast<QObject*>(window_.rawValuesNote)})
      touched_.push_back(widget);
  }
  if (Moved(view.chartBars, seen_.chartBars)) {
    const QSignalBlocker blocker(window_.chartBars);
    window_.chartBars->setChecked(view.chartBars);
    touched_.push_back(window_.chartBars);
  }
  if (Moved(view.timeAxis, seen_.timeAxis)) {
    window_.timeAxisAction->setChecked(view.timeAxis);
    touched_.push_back(window_.timeAxisAction);
  }
  if (Moved(view.timeAxisAvailable, seen_.timeAxisAvailable)) {
    window_.timeAxisAction->setEnabled(view.timeAxisAvailable);
    touched_.push_back(window_.timeAxisAction);
  }
  if (Moved(view.screenshotButton, seen_.screenshotButton)) {
    window_.screenshotButton->setVisible(view.screenshotButton);
    touched_.push_back(window_.screenshotButton);
  }
  const bool followingMoved = Moved(view.following, seen_.following);
  if (followingMoved) {
    window_.stopFollowingAction->setEnabled(view.following);
    window_.newestAction->setEnabled(view.following);
    window_.newestButton->setVisible(view.following);
    for (QObject* widget : {static_cast<QObject*>(window_.stopFollowingAction),
                            static_cast<QObject*>(window_.newestAction), static_cast<QObject*>(window_.newestButton)})
      touched_.push_back(widget);
  }
  const bool recentMoved = Moved(view.recentMenu, seen_.recentMenu);
  if (recentMoved) RenderRecentMenu();
  if (Moved(view.loadCommandsEnabled, seen_.loadCommandsEnabled) || recentMoved || followingMoved) RenderLoadCommands();
  if (recentMoved && recentFilesChanged) recentFilesChanged();
}

// Greyed while a load runs: the open commands, raw values, the day filter
// (also while a recording is followed), the recent files (also while there
// are none) and "Reload" (also before the first batch, which is loaded by a
// load command whose end moves loadCommandsEnabled).
void Binding::RenderLoadCommands() {
  const ViewState& view = session_.view;
  for (QAction* load : {window_.openBinaryAction, window_.openLogAction, window_.openSatnogsAction,
                        window_.followAction, window_.showRawAction}) {
    load->setEnabled(view.loadCommandsEnabled);
    touched_.push_back(load);
  }
  window_.reloadAction->setEnabled(view.loadCommandsEnabled && session_.batchFormat.has_value());
  window_.closeAction->setEnabled(view.loadCommandsEnabled && !session_.currentPath.empty());
  window_.recentMenu->setEnabled(view.loadCommandsEnabled && !view.recentMenu.entries().empty());
  window_.dayList->setEnabled(view.loadCommandsEnabled && !view.following);
  for (QObject* widget : {static_cast<QObject*>(window_.reloadAction), static_cast<QObject*>(window_.closeAction),
                          static_cast<QObject*>(window_.recentMenu), static_cast<QObject*>(window_.dayList)})
    touched_.push_back(widget);
}

// One entry per recent batch, newest first; its tool tip lists its files.
// Entries are kept and rewritten: the one chosen may be running this.
void Binding::RenderRecentMenu() {
  const std::vector<RecentBatch>& entries = session_.view.recentMenu.entries();
  const QList<QAction*> shown = window_.RecentEntries();
  for (qsizetype i = static_cast<qsizetype>(entries.size()); i < shown.size(); ++i) {
    window_.recentMenu->removeAction(shown[i]);
    shown[i]->deleteLater();
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QAction* entry = static_cast<qsizetype>(i) < shown.size() ? shown[static_cast<qsizetype>(i)] : nullptr;
    if (!entry) {
      entry = new QAction(window_.recentMenu);
      window_.recentMenu->insertAction(window_.recentSeparator, entry);
      entry->setObjectName(QString("recentAction_%1").arg(i));
      QObject::connect(entry, &QAction::triggered, [this, i] { Run([i](Session& s) { cmd::OpenRecent(s, i); }); });
    }
    entry->setText(Text(cmd::RecentEntryText(entries[i])).replace("&", "&&"));
    // Each file with its whole folder, also where it was given by a relative path.
    QStringList files;
    for (const std::string& path : entries[i].paths)
      files << QFileInfo(QFile::decodeName(path.c_str())).absoluteFilePath();
    entry->setToolTip(files.join('\n'));
  }
  touched_.push_back(window_.recentMenu);
}

void Binding::RenderCharts() {
  const std::pair<ChartView*, const Chart*> charts[] = {{window_.historyChart, &session_.charts.historyChart},
                                                        {window_.wodChart, &session_.charts.wodChart},
                                                        {window_.hrdChart, &session_.charts.hrdChart}};
  for (std::size_t i = 0; i < seenChart_.size(); ++i) {
    if (charts[i].second->revision == seenChart_[i]) continue;
    seenChart_[i] = charts[i].second->revision;
    if (charts[i].first == window_.historyChart) {
      // The history of a real-time channel shows its values as its value box
      // does; the orbit-data charts keep their two decimals.
      std::vector<int> channels = session_.chartChannels;
      if (channels.empty()) channels = {session_.selectedChannel};
      if (IsRealtimeSlot(channels.front())) {
        const bool raw = session_.rawMode;
        const std::string separator = session_.host.DecimalSeparator();
        window_.historyChart->valueText = [channels, raw, separator](int series, double value) {
          return Text(ChannelDisplayText(channels[static_cast<std::size_t>(series)], value, raw, separator));
        };
      } else {
        window_.historyChart->valueText = nullptr;
      }
    }
    charts[i].first->Render(*charts[i].second);
    touched_.push_back(charts[i].first);
    if (charts[i].first == window_.historyChart) RenderChartStatistics();
  }
}

void Binding::RenderMarker() {
  // Compared with what the chart shows, not with the last key asked for: a
  // marker asked for before the chart had rows is drawn once it has them.
  const std::optional<double> key = ShownFrameKey(session_);
  if (key == window_.historyChart->markerKey()) return;
  window_.historyChart->SetMarker(key);
}

void Binding::RenderChartStatistics() {
  const QCPRange keys = window_.historyChart->VisibleKeys();
  const Chart& chart = session_.charts.historyChart;
  const ChartAxis axis = chart.x.empty() ? ChartAxis::Record : ChartAxis::Time;
  const std::string separator = session_.host.DecimalSeparator();
  QStringList lines;
  if (chart.rowCount > 0)
    for (const ChannelStatistics& stats : ChartStatistics(session_, keys.lower, keys.upper))
      lines << Text(StatisticsText(stats, axis, chart.labelsWithDate, separator));
  window_.ShowChartStatistics(lines.join(QLatin1Char('\n')));
}

// The file box lists the report's scopes; the report shows the chosen one.
void Binding::RenderPassQuality() {
  const PassQualityReport& report = session_.view.passQuality;
  const int scope = session_.view.passScope;
  QStringList names;
  for (const QualityScope& s : report.scopes) names << Text(s.name);
  QStringList shown;
  for (int i = 0; i < window_.passScope->count(); ++i) shown << window_.passScope->itemText(i);
  const QSignalBlocker blocker(window_.passScope);
  if (names != shown) {
    window_.passScope->clear();
    window_.passScope->addItems(names);
  }
  window_.passScope->setCurrentIndex(scope);
  window_.passScope->setVisible(!names.isEmpty());
  const QualityScope* chosen = scope < static_cast<int>(report.scopes.size()) ? &report.scopes[scope] : nullptr;
  window_.passPath->setText(chosen ? Text(chosen->path) : QString());
  window_.passReport->Show(chosen, report.note);
  for (QObject* widget : {static_cast<QObject*>(window_.passScope), static_cast<QObject*>(window_.passPath),
                          static_cast<QObject*>(window_.passReport)})
    touched_.push_back(widget);
}

}  // namespace vantrel::ui
