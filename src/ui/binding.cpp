#include "ui/binding.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QInputEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <cstdlib>
#include <filesystem>

#include "commands/commands.h"
#include "commands/screenshot.h"
#include "ui/about_box.h"
#include "ui/chart_view.h"
#include "ui/controls.h"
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
  const std::vector<std::string>& batch = session.view.batchPaths;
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

namespace {

// Keeps the keyboard modifiers of the last press on the objects it watches:
// a click's Ctrl, whether it came from the mouse or the space bar.
class ModifierWatch : public QObject {
 public:
  using QObject::QObject;
  Qt::KeyboardModifiers modifiers;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
      modifiers = static_cast<QInputEvent*>(event)->modifiers();
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

Binding::Binding(Session& session, MainWindow& form)
    : camera(form, [this] { Render(); }),
      session_(session),
      form_(form),
      follower_(std::make_unique<FileFollower>(session, [this] { Render(); })) {
  seenGroup_.fill(kUnseen);
  Connect();
}

bool Binding::GroupMoved(ViewGroup group) {
  std::uint64_t& seen = seenGroup_[static_cast<std::size_t>(group)];
  const std::uint64_t revision = session_.view.Revision(group);
  if (revision == seen) return false;
  seen = revision;
  return true;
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
  if (form_.fitterMessages->isVisible() && GroupMoved(ViewGroup::Messages)) RenderMessages();
  if (GroupMoved(ViewGroup::Combo)) RenderCombo();
  if (GroupMoved(ViewGroup::Menus)) RenderMenus();
  if (GroupMoved(ViewGroup::Pass)) RenderPassQuality();
  RenderCharts();
  RenderMarker();
  RenderTitle();
  // The busy pointer is the host's: it sets it when the core asks.
}

void Binding::RenderValueBoxes() {
  for (int k = 0; k < kChannelSlots; ++k) {
    QLineEdit* box = form_.rows[k].valueBox;
    if (box && Moved(session_.view.valueBox[k], seenSlot_[k].text)) {
      box->setText(Text(session_.view.valueBox[k]));
      box->setCursorPosition(0);
      touched_.push_back(box);
    }
  }
}

void Binding::RenderCaptions() {
  const ViewState& view = session_.view;
  for (int k = 0; k < kChannelSlots; ++k) {
    const ChannelRow& row = form_.rows[k];
    if (row.channelLabel && Moved(view.channelLabel[k], seenSlot_[k].name)) {
      row.channelLabel->setText(Text(view.channelLabel[k]));
      touched_.push_back(row.channelLabel);
    }
    if (row.unitLabel && Moved(view.unitLabel[k], seenSlot_[k].unit)) {
      row.unitLabel->setText(Text(view.unitLabel[k]));
      touched_.push_back(row.unitLabel);
    }
  }
  auto label = [this](QLabel* widget, const Tracked<std::string>& text, std::uint64_t& seen) {
    if (!Moved(text, seen)) return;
    widget->setText(Text(text));
    touched_.push_back(widget);
  };
  label(form_.wodChartCaption, view.wodChartCaption, seen_.wodChartCaption);
  label(form_.hrdChartCaption, view.hrdChartCaption, seen_.hrdChartCaption);
  if (Moved(view.historyFrame, seen_.historyFrame)) {
    form_.historyFrame->setTitle(Text(view.historyFrame));
    touched_.push_back(form_.historyFrame);
  }
}

void Binding::RenderSelection() {
  for (int k = 0; k < kChannelSlots; ++k) {
    QLineEdit* box = form_.rows[k].valueBox;
    if (box && Moved(session_.view.valueBoxBackground[k], seenSlot_[k].back)) {
      SetBackground(box, QPalette::Base, session_.view.valueBoxBackground[k]);
      touched_.push_back(box);
    }
  }
  if (Moved(session_.view.chosenButton, seen_.chosenButton)) RenderChosenButton();
}

// Exactly the view state's button is chosen; none when it names no button on
// the window.
void Binding::RenderChosenButton() {
  const int chosen = session_.view.chosenButton;
  QRadioButton* button = chosen >= 0 && chosen < kChannelSlots ? form_.rows[chosen].channelButton : nullptr;
  if (form_.channelButtons->checkedButton() == button) return;
  if (button) {
    button->setChecked(true);
  } else {
    form_.channelButtons->setExclusive(false);
    form_.channelButtons->checkedButton()->setChecked(false);
    form_.channelButtons->setExclusive(true);
  }
  touched_.push_back(form_.channelButtons);
}

void Binding::RenderCounter() {
  if (Moved(session_.view.frameCounter, seen_.frameCounter)) {
    form_.frameCounter->setText(Text(session_.view.frameCounter));
    touched_.push_back(form_.frameCounter);
  }
  if (Moved(session_.view.frameSelector, seen_.frameSelector)) {
    RenderScrollBar(form_.frameSelector, session_.view.frameSelector);
    touched_.push_back(form_.frameSelector);
  }
}

void Binding::RenderOrbitSets() {
  const ViewState& view = session_.view;
  if (Moved(view.wodSetSelector, seen_.wodSetSelector)) {
    RenderScrollBar(form_.wodSetSelector, view.wodSetSelector);
    touched_.push_back(form_.wodSetSelector);
  }
  if (Moved(view.hrdSetSelector, seen_.hrdSetSelector)) {
    RenderScrollBar(form_.hrdSetSelector, view.hrdSetSelector);
    touched_.push_back(form_.hrdSetSelector);
  }
  if (Moved(view.wodSetPosition, seen_.wodSetPosition)) {
    form_.wodSetPosition->setText(Text(view.wodSetPosition));
    touched_.push_back(form_.wodSetPosition);
  }
  if (Moved(view.hrdSetPosition, seen_.hrdSetPosition)) {
    form_.hrdSetPosition->setText(Text(view.hrdSetPosition));
    touched_.push_back(form_.hrdSetPosition);
  }
  auto label = [this](QLabel* widget, const Tracked<std::string>& text, std::uint64_t& seen) {
    if (!Moved(text, seen)) return;
    widget->setText(Text(text));
    touched_.push_back(widget);
  };
  label(form_.wodSetNote, view.wodSetNote, seen_.wodSetNote);
  label(form_.hrdSetNote, view.hrdSetNote, seen_.hrdSetNote);
  label(form_.wodSetTime, view.wodSetTime, seen_.wodSetTime);
  label(form_.hrdSetTime, view.hrdSetTime, seen_.hrdSetTime);
}

void Binding::RenderStatus() {
  if (!Moved(session_.view.statusLine, seen_.statusLine)) return;
  form_.statusLine->SetFullText(Text(session_.view.statusLine));
  touched_.push_back(form_.statusLine);
}

void Binding::RenderTitle() {
  const QString title = WindowTitle(session_);
  if (title == form_.windowTitle()) return;
  form_.setWindowTitle(title);
  touched_.push_back(&form_);
}

void Binding::RenderLamp() {
  const ViewState& view = session_.view;
  if (Moved(view.validityLamp, seen_.validityLamp)) {
    SetBackground(form_.validityLamp, QPalette::Window, view.validityLamp);
    touched_.push_back(form_.validityLamp);
  }
  if (Moved(view.validityText, seen_.validityText)) {
    form_.validityText->setText(Text(view.validityText));
    touched_.push_back(form_.validityText);
  }
  if (Moved(view.timeLabel, seen_.timeLabel)) {
    form_.timeLabel->setText(Text(view.timeLabel));
    touched_.push_back(form_.timeLabel);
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
    form_.fitterMessages->setPlainText(shown(0, end));
  } else if (end > shownSize_) {
    QTextCursor cursor(form_.fitterMessages->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown(shownSize_, end));
  }
  shownGeneration_ = messages.generation();
  shownSize_ = end;
  touched_.push_back(form_.fitterMessages);
}

void Binding::RenderCombo() {
  const ComboBox& combo = session_.view.dayList;
  if (!Moved(combo, seen_.dayList)) return;
  const QSignalBlocker blocker(form_.dayList);
  const auto& items = combo.items();
  if (static_cast<std::size_t>(shownComboItems_) > items.size()) {
    form_.dayList->clear();
    shownComboItems_ = 0;
  }
  for (std::size_t i = static_cast<std::size_t>(shownComboItems_); i < items.size(); ++i)
    form_.dayList->addItem(Text(items[i]));
  shownComboItems_ = static_cast<int>(items.size());
  form_.dayList->setEditText(Text(combo.text()));
  touched_.push_back(form_.dayList);
}

void Binding::RenderMenus() {
  const ViewState& view = session_.view;
  if (Moved(view.validOnly, seen_.validOnly)) {
    form_.validOnlyAction->setChecked(view.validOnly);
    touched_.push_back(form_.validOnlyAction);
  }
  if (Moved(view.rawValues, seen_.rawValues)) {
    form_.validOnlyAction->setEnabled(!view.rawValues);  // raw records have no validity flags
    form_.showRawAction->setChecked(view.rawValues);
    form_.rawValuesNote->setVisible(view.rawValues);
    for (QObject* widget : {static_cast<QObject*>(form_.validOnlyAction), static_cast<QObject*>(form_.showRawAction),
                            static_cast<QObject*>(form_.rawValuesNote)})
      touched_.push_back(widget);
  }
  if (Moved(view.chartBars, seen_.chartBars)) {
    const QSignalBlocker blocker(form_.chartBars);
    form_.chartBars->setChecked(view.chartBars);
    touched_.push_back(form_.chartBars);
  }
  if (Moved(view.timeAxis, seen_.timeAxis)) {
    form_.timeAxisAction->setChecked(view.timeAxis);
    touched_.push_back(form_.timeAxisAction);
  }
  if (Moved(view.timeAxisAvailable, seen_.timeAxisAvailable)) {
    form_.timeAxisAction->setEnabled(view.timeAxisAvailable);
    touched_.push_back(form_.timeAxisAction);
  }
  if (Moved(view.screenshotButton, seen_.screenshotButton)) {
    form_.screenshotButton->setVisible(view.screenshotButton);
    touched_.push_back(form_.screenshotButton);
  }
  const bool followingMoved = Moved(view.following, seen_.following);
  if (followingMoved) {
    form_.stopFollowingAction->setEnabled(view.following);
    form_.newestAction->setEnabled(view.following);
    form_.newestButton->setVisible(view.following);
    for (QObject* widget : {static_cast<QObject*>(form_.stopFollowingAction), static_cast<QObject*>(form_.newestAction),
                            static_cast<QObject*>(form_.newestButton)})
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
  for (QAction* load : {form_.openBinaryAction, form_.openLogAction, form_.openSatnogsAction, form_.followAction,
                        form_.showRawAction}) {
    load->setEnabled(view.loadCommandsEnabled);
    touched_.push_back(load);
  }
  form_.reloadAction->setEnabled(view.loadCommandsEnabled && session_.batchFormat.has_value());
  form_.recentMenu->setEnabled(view.loadCommandsEnabled && !view.recentMenu.entries().empty());
  form_.dayList->setEnabled(view.loadCommandsEnabled && !view.following);
  for (QObject* widget : {static_cast<QObject*>(form_.reloadAction), static_cast<QObject*>(form_.recentMenu),
                          static_cast<QObject*>(form_.dayList)})
    touched_.push_back(widget);
}

// One entry per recent batch, newest first; its tool tip lists its files.
// Entries are kept and rewritten: the one chosen may be running this.
void Binding::RenderRecentMenu() {
  const std::vector<RecentBatch>& entries = session_.view.recentMenu.entries();
  const QList<QAction*> shown = form_.recentMenu->actions();
  for (qsizetype i = static_cast<qsizetype>(entries.size()); i < shown.size(); ++i) {
    form_.recentMenu->removeAction(shown[i]);
    shown[i]->deleteLater();
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QAction* entry = static_cast<qsizetype>(i) < shown.size() ? shown[static_cast<qsizetype>(i)] : nullptr;
    if (!entry) {
      entry = form_.recentMenu->addAction(QString());
      entry->setObjectName(QString("recentAction_%1").arg(i));
      QObject::connect(entry, &QAction::triggered, [this, i] { Run([i](Session& s) { cmd::OpenRecent(s, i); }); });
    }
    entry->setText(Text(cmd::RecentEntryText(entries[i])).replace("&", "&&"));
    QStringList files;
    for (const std::string& path : entries[i].paths) files << QFile::decodeName(path.c_str());
    entry->setToolTip(files.join('\n'));
  }
  touched_.push_back(form_.recentMenu);
}

void Binding::RenderCharts() {
  const std::pair<ChartView*, const Chart*> charts[] = {{form_.historyChart, &session_.charts.historyChart},
                                                        {form_.wodChart, &session_.charts.wodChart},
                                                        {form_.hrdChart, &session_.charts.hrdChart}};
  for (std::size_t i = 0; i < seenChart_.size(); ++i) {
    if (charts[i].second->revision == seenChart_[i]) continue;
    seenChart_[i] = charts[i].second->revision;
    if (charts[i].first == form_.historyChart) {
      // The history of a real-time channel shows its values as its value box
      // does; the orbit-data charts keep their two decimals.
      std::vector<int> channels = session_.chartChannels;
      if (channels.empty()) channels = {session_.selectedChannel};
      if (IsRealtimeSlot(channels.front())) {
        const bool raw = session_.rawMode;
        const std::string separator = session_.host.DecimalSeparator();
        form_.historyChart->valueText = [channels, raw, separator](int series, double value) {
          return Text(ChannelDisplayText(channels[static_cast<std::size_t>(series)], value, raw, separator));
        };
      } else {
        form_.historyChart->valueText = nullptr;
      }
    }
    charts[i].first->Render(*charts[i].second);
    touched_.push_back(charts[i].first);
    if (charts[i].first == form_.historyChart) RenderChartStatistics();
  }
}

void Binding::RenderMarker() {
  const std::optional<double> key = ShownFrameKey(session_);
  if (key == shownMarker_) return;
  shownMarker_ = key;
  form_.historyChart->SetMarker(key);
}

void Binding::RenderChartStatistics() {
  const QCPRange keys = form_.historyChart->VisibleKeys();
  const Chart& chart = session_.charts.historyChart;
  const ChartAxis axis = chart.x.empty() ? ChartAxis::Record : ChartAxis::Time;
  const std::string separator = session_.host.DecimalSeparator();
  QStringList lines;
  if (chart.rowCount > 0)
    for (const ChannelStatistics& stats : ChartStatistics(session_, keys.lower, keys.upper))
      lines << Text(StatisticsText(stats, axis, chart.labelsWithDate, separator));
  form_.ShowChartStatistics(lines.join(QLatin1Char('\n')));
}

// The file box lists the report's scopes; the report shows the chosen one.
void Binding::RenderPassQuality() {
  const PassQualityReport& report = session_.view.passQuality;
  const int scope = session_.view.passScope;
  QStringList names;
  for (const QualityScope& s : report.scopes) names << Text(s.name);
  QStringList shown;
  for (int i = 0; i < form_.passScope->count(); ++i) shown << form_.passScope->itemText(i);
  const QSignalBlocker blocker(form_.passScope);
  if (names != shown) {
    form_.passScope->clear();
    form_.passScope->addItems(names);
  }
  form_.passScope->setCurrentIndex(scope);
  form_.passScope->setVisible(!names.isEmpty());
  const QualityScope* chosen = scope < static_cast<int>(report.scopes.size()) ? &report.scopes[scope] : nullptr;
  form_.passPath->setText(chosen ? Text(chosen->path) : QString());
  form_.passReport->Show(chosen, report.note);
  for (QObject* widget : {static_cast<QObject*>(form_.passScope), static_cast<QObject*>(form_.passPath),
                          static_cast<QObject*>(form_.passReport)})
    touched_.push_back(widget);
}

void Binding::ShowPassReport() {
  if (form_.tabs->currentWidget() == form_.passPage) cmd::ShowPassQuality(session_);
}

void Binding::Run(const std::function<void(Session&)>& command) {
  command(session_);
  ShowPassReport();
  Render();
}

void Binding::OpenFiles(const QStringList& paths) {
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(QFile::encodeName(path).toStdString());
  if (files.empty()) return;
  // Files of mixed kinds have no one format: each is read by its extension.
  const std::optional<SourceFormat> format = cmd::FormatFromExtensions(files);
  Run([&](Session& s) { cmd::OpenFiles(s, format, files); });
}

void Binding::Exit() {
  if (cmd::IsLoading(session_) && exitDuringLoad) {
    exitDuringLoad();
    return;
  }
  // Every window of the program closes, not only this one.
  form_.close();
  QCoreApplication::quit();
}

void Binding::Connect() {
  MainWindow& f = form_;
  f.filesDropped = [this](const QStringList& paths) { OpenFiles(paths); };
  QObject::connect(f.tabs, &QTabWidget::currentChanged, [this] {
    ShowPassReport();
    Render();
  });
  f.closing = [this] {
    if (cmd::IsLoading(session_) && exitDuringLoad) exitDuringLoad();
  };
  auto on = [this](QAction* action, void (*command)(Session&)) {
    QObject::connect(action, &QAction::triggered, [this, command] { Run(command); });
  };
  on(f.openBinaryAction, cmd::OpenBinaryFiles);
  on(f.openLogAction, cmd::OpenLogFiles);
  on(f.openSatnogsAction, cmd::OpenSatnogsFiles);
  QObject::connect(f.followAction, &QAction::triggered, [this] {
    // A cancel or a refusal leaves a file followed before alone.
    Run([this](Session& s) {
      if (std::unique_ptr<FollowReader> reader = cmd::FollowRecording(s)) follower_->Follow(std::move(reader));
    });
  });
  QObject::connect(f.stopFollowingAction, &QAction::triggered, [this] { follower_->Stop(); });
  on(f.newestAction, cmd::ShowNewest);
  QObject::connect(f.newestButton, &QPushButton::clicked, [this] { Run(cmd::ShowNewest); });
  QObject::connect(f.reloadAction, &QAction::triggered, [this] { Run([](Session& s) { cmd::Reload(s); }); });
  QObject::connect(f.exitAction, &QAction::triggered, [this] { Exit(); });
  QObject::connect(f.exportCsvAction, &QAction::triggered,
                   [this] { Run([](Session& s) { cmd::ExportTelemetryCsv(s); }); });
  QObject::connect(f.exportReportAction, &QAction::triggered,
                   [this] { Run([](Session& s) { cmd::ExportReport(s); }); });
  QObject::connect(f.exportWodAction, &QAction::triggered, [this] { Run([](Session& s) { cmd::ExportWodCsv(s); }); });
  QObject::connect(f.exportHrdAction, &QAction::triggered, [this] { Run([](Session& s) { cmd::ExportHrdCsv(s); }); });
  const std::pair<QAction*, cmd::Export> exportsTo[] = {{f.exportCsvToAction, cmd::Export::TelemetryCsv},
                                                        {f.exportReportToAction, cmd::Export::Report},
                                                        {f.exportWodToAction, cmd::Export::WodCsv},
                                                        {f.exportHrdToAction, cmd::Export::HrdCsv}};
  for (const auto& [action, what] : exportsTo)
    QObject::connect(action, &QAction::triggered,
                     [this, what] { Run([what](Session& s) { cmd::ExportTo(s, what); }); });
  on(f.validOnlyAction, cmd::ToggleValidOnly);
  QObject::connect(f.showRawAction, &QAction::triggered, [this] {
    Run([](Session& s) { cmd::ToggleRawValues(s); });
    // The trigger moved the check mark; a refusal or a failure leaves the state's.
    form_.showRawAction->setChecked(session_.view.rawValues);
  });
  QObject::connect(f.aboutAction, &QAction::triggered, [this] { ShowAboutBox(&form_); });
  QObject::connect(f.screenshotButton, &QPushButton::clicked,
                   [this] { Run([this](Session& s) { cmd::TakeScreenshot(s, camera); }); });

  auto* clicks = new ModifierWatch(f.channelButtons);
  for (QAbstractButton* button : f.channelButtons->buttons()) button->installEventFilter(clicks);
  QObject::connect(f.channelButtons, &QButtonGroup::idClicked, [this, clicks](int slot) {
    // Ctrl+click adds the channel to the chart (or takes it out).
    if (clicks->modifiers & Qt::ControlModifier)
      Run([slot](Session& s) { cmd::ToggleChartChannel(s, slot); });
    else
      Run([slot](Session& s) { cmd::ChooseChannel(s, slot); });
    // The click chose its button; the state says which one stays chosen (the
    // chart's first channel, also when the chart refused the clicked one).
    RenderChosenButton();
  });
  QObject::connect(f.frameSelector, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::ChooseFrame(s, value); }); });
  QObject::connect(f.frameGoTo, &QLineEdit::returnPressed, [this] {
    const std::string text = form_.frameGoTo->text().toStdString();
    Run([&text](Session& s) { cmd::GoToFrame(s, text); });
    form_.frameGoTo->selectAll();  // the next number replaces this one
  });
  QObject::connect(f.wodSetSelector, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::ChooseWodSet(s, value); }); });
  QObject::connect(f.hrdSetSelector, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::ChooseHrdSet(s, value); }); });
  QObject::connect(f.timeAxisAction, &QAction::triggered,
                   [this](bool on) { Run([on](Session& s) { cmd::ChooseTimeAxis(s, on); }); });
  QObject::connect(f.historyChart, &ChartView::recordClicked, [this](int record) {
    if (IsRealtimeSlot(session_.selectedChannel)) Run([record](Session& s) { cmd::ChooseFrame(s, record); });
  });
  QObject::connect(f.historyChart, &ChartView::visibleKeysChanged, [this] { RenderChartStatistics(); });
  QObject::connect(f.chartBars, &QCheckBox::clicked,
                   [this](bool ticked) { Run([ticked](Session& s) { cmd::ChooseChartStyle(s, ticked); }); });
  QObject::connect(f.passScope, &QComboBox::activated,
                   [this](int index) { Run([index](Session& s) { cmd::ChoosePassScope(s, index); }); });
  f.passReport->itemClicked = [this](int group, int item) {
    Run([group, item](Session& s) { cmd::GoToPassItem(s, group, item); });
  };
  QObject::connect(f.dayList, &QComboBox::activated, [this](int index) {
    const std::string day = form_.dayList->itemText(index).toStdString();
    Run([&day](Session& s) { cmd::ChooseDay(s, day); });
  });
}

}  // namespace vantrel::ui
