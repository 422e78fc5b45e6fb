// The binding's connections: every event of a widget becomes one command call
// followed by a rendering.
#include "ui/binding.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "commands/chart_commands.h"
#include "commands/commands.h"
#include "commands/screenshot.h"
#include "ui/about_box.h"
#include "ui/chart_view.h"
#include "ui/message_view.h"
#include "ui/pass_view.h"

namespace vantrel::ui {
namespace {

// Keeps the keyboard modifiers of the last press on the objects it watches:
// a click's Ctrl, whether it came from the mouse or the space bar.
class ModifierWatch : public QObject {
 public:
  using QObject::QObject;
  // Empty until the first press. Each mouse or key press on a watched button overwrites it, so the
  // click handler reads the press that led to the click.
  Qt::KeyboardModifiers modifiers;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
      modifiers = static_cast<QInputEvent*>(event)->modifiers();
    // Passes the base result on, so the button still gets the event; the filter only observes it.
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// The camera and the follower both call Render, so screenshots and updates of a followed file
// redraw what changed.
Binding::Binding(Session& session, MainWindow& window)
    : camera(window, [this] { Render(); }),
      session_(session),
      window_(window),
      follower_(std::make_unique<FileFollower>(session, [this] { Render(); })) {
  // Every group starts unseen, so the first Render writes all of them unless a revision happens to
  // equal kUnseen.
  seenGroup_.fill(kUnseen);
  // Runs last, since the connections capture this and use the members set above.
  Connect();
}

void Binding::ShowPassReport() {
  // The report is rebuilt only while the Pass tab is current; switching tabs catches it up.
  if (window_.tabs->currentWidget() == window_.passPage) cmd::ShowPassQuality(session_);
}

// Order matters: the command changes the session, the pass report follows, and Render then shows
// both.
void Binding::Run(const std::function<void(Session&)>& command) {
  command(session_);
  ShowPassReport();
  Render();
}

void Binding::OpenFiles(const QStringList& paths) {
  std::vector<std::string> files;
  // encodeName gives the file names in the local 8-bit encoding that the command layer takes.
  for (const QString& path : paths) files.push_back(QFile::encodeName(path).toStdString());
  // No paths means no command and no render.
  if (files.empty()) return;
  // Files of mixed kinds have no one format: each is read by its extension.
  const std::optional<SourceFormat> format = cmd::FormatFromExtensions(files);
  // Capturing by reference works because Run calls the command before returning.
  Run([&](Session& s) { cmd::OpenFiles(s, format, files); });
}

void Binding::Exit() {
  // During a load, a set handler decides how to end, and the window is not closed here.
  if (cmd::IsLoading(session_) && exitDuringLoad) {
    exitDuringLoad();
    return;
  }
  // Every window of the program closes, not only this one.
  window_.close();
  // Quitting ends the event loop, so any other top-level window, such as an about box, goes too.
  QCoreApplication::quit();
}

void Binding::Connect() {
  window_.filesDropped = [this](const QStringList& paths) { OpenFiles(paths); };
  QObject::connect(window_.tabs, &QTabWidget::currentChanged, [this] {
    ShowPassReport();
    Render();
  });
  // Closing the window during a load triggers the same handler; otherwise the close proceeds
  // normally.
  window_.closing = [this] {
    if (cmd::IsLoading(session_) && exitDuringLoad) exitDuringLoad();
  };
  // Binds an action to a command that takes only the session.
  auto on = [this](QAction* action, void (*command)(Session&)) {
    QObject::connect(action, &QAction::triggered, [this, command] { Run(command); });
  };
  on(window_.openBinaryAction, cmd::OpenBinaryFiles);
  on(window_.openLogAction, cmd::OpenLogFiles);
  on(window_.openSatnogsAction, cmd::OpenSatnogsFiles);
  QObject::connect(window_.followAction, &QAction::triggered, [this] {
    // A cancel or a refusal leaves a file followed before alone.
    Run([this](Session& s) {
      // A null reader leaves the follower untouched.
      if (std::unique_ptr<FollowReader> reader = cmd::FollowRecording(s)) follower_->Follow(std::move(reader));
    });
  });
  QObject::connect(window_.stopFollowingAction, &QAction::triggered, [this] { follower_->Stop(); });
  on(window_.newestAction, cmd::ShowNewest);
  QObject::connect(window_.newestButton, &QPushButton::clicked, [this] { Run(cmd::ShowNewest); });
  QObject::connect(window_.reloadAction, &QAction::triggered, [this] { Run([](Session& s) { cmd::Reload(s); }); });
  QObject::connect(window_.closeAction, &QAction::triggered, [this] { Run([](Session& s) { cmd::CloseBatch(s); }); });
  on(window_.clearRecentAction, cmd::ClearRecentFiles);
  QObject::connect(window_.exitAction, &QAction::triggered, [this] { Exit(); });
  // The plain entries offer their "... to..." form when the folder cannot be written.
  const std::pair<QAction*, cmd::Export> exports[] = {{window_.exportCsvAction, cmd::Export::TelemetryCsv},
                                                      {window_.exportReportAction, cmd::Export::Report},
                                                      {window_.exportWodAction, cmd::Export::WodCsv},
                                                      {window_.exportHrdAction, cmd::Export::HrdCsv}};
  for (const auto& [action, what] : exports)
    QObject::connect(action, &QAction::triggered,
                     [this, what] { Run([what](Session& s) { cmd::ExportFromMenu(s, what); }); });
  const std::pair<QAction*, cmd::Export> exportsTo[] = {{window_.exportCsvToAction, cmd::Export::TelemetryCsv},
                                                        {window_.exportReportToAction, cmd::Export::Report},
                                                        {window_.exportWodToAction, cmd::Export::WodCsv},
                                                        {window_.exportHrdToAction, cmd::Export::HrdCsv}};
  for (const auto& [action, what] : exportsTo)
    QObject::connect(action, &QAction::triggered,
                     [this, what] { Run([what](Session& s) { cmd::ExportTo(s, what); }); });
  on(window_.validOnlyAction, cmd::ToggleValidOnly);
  QObject::connect(window_.showRawAction, &QAction::triggered, [this] {
    Run([](Session& s) { cmd::ToggleRawValues(s); });
    // The trigger moved the check mark; a refusal or a failure leaves the state's.
    window_.showRawAction->setChecked(session_.view.showRawChecked);
  });
  QObject::connect(window_.aboutAction, &QAction::triggered, [this] { ShowAboutBox(&window_); });
  QObject::connect(window_.screenshotButton, &QPushButton::clicked,
                   [this] { Run([this](Session& s) { cmd::TakeScreenshot(s, camera); }); });

  // Parented to the button group, so it lives as long as the buttons do. Only the buttons present
  // now get the filter.
  auto* clicks = new ModifierWatch(window_.channelButtons);
  for (QAbstractButton* button : window_.channelButtons->buttons()) button->installEventFilter(clicks);
  // idClicked comes after the press the filter recorded, so the modifiers belong to this click.
  QObject::connect(window_.channelButtons, &QButtonGroup::idClicked, [this, clicks](int slot) {
    // Ctrl+click adds the channel to the chart (or takes it out).
    if (clicks->modifiers & Qt::ControlModifier)
      Run([slot](Session& s) { cmd::ToggleChartChannel(s, slot); });
    else
      Run([slot](Session& s) { cmd::ChooseChannel(s, slot); });
    // The click chose its button; the state says which one stays chosen (the
    // chart's first channel, also when the chart refused the clicked one).
    RenderChosenButton();
  });
  // Render sets this bar with its signals blocked, so rendering does not re-fire this handler.
  QObject::connect(window_.frameSelector, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::ChooseFrame(s, value); }); });
  QObject::connect(window_.frameGoTo, &QLineEdit::returnPressed, [this] {
    // Read before Run, because Render may change the line edit.
    const std::string text = window_.frameGoTo->text().toStdString();
    Run([&text](Session& s) { cmd::GoToFrame(s, text); });
    window_.frameGoTo->selectAll();  // the next number replaces this one
  });
  QObject::connect(window_.wodSetSelector, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::ChooseWodSet(s, value); }); });
  QObject::connect(window_.hrdSetSelector, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::ChooseHrdSet(s, value); }); });
  QObject::connect(window_.timeAxisAction, &QAction::triggered,
                   [this](bool on) { Run([on](Session& s) { cmd::ChooseTimeAxis(s, on); }); });
  // Clicks on the chart move the frame only when a real-time channel is selected.
  QObject::connect(window_.historyChart, &ChartView::recordClicked, [this](int record) {
    if (IsRealtimeSlot(session_.selectedChannel)) Run([record](Session& s) { cmd::ChooseFrame(s, record); });
  });
  // Zooming or panning only recomputes the statistics; the session is not changed.
  QObject::connect(window_.historyChart, &ChartView::visibleKeysChanged, [this] { RenderChartStatistics(); });
  // The charts' copies and saves: proposed beside the input, written by the
  // command layer, said in the status line.
  for (ChartView* chart : {window_.historyChart, window_.wodChart, window_.hrdChart}) {
    chart->suggestFile = [this, chart](const QString& extension) {
      // decodeName reverses the 8-bit encoding the command layer uses for paths.
      return QFile::decodeName(cmd::ChartFileSuggestion(session_, chart->caption(), extension.toStdString()).c_str());
    };
    chart->saveFile = [this](const QString& path, const QByteArray& bytes) {
      const std::string chosen = QFile::encodeName(path).toStdString();
      // The view points into bytes, which outlives the synchronous Run call.
      const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
      Run([&](Session& s) { cmd::SaveChartFile(s, chosen, data); });
    };
    chart->copied = [this, chart](ChartCopy what) {
      Run([&](Session& s) { cmd::NoteChartCopied(s, what, chart->caption()); });
    };
  }
  // clicked fires only on user clicks, not on the setChecked that RenderMenus makes.
  QObject::connect(window_.chartBars, &QCheckBox::clicked,
                   [this](bool ticked) { Run([ticked](Session& s) { cmd::ChooseChartStyle(s, ticked); }); });
  // activated fires only on a user's choice, not on RenderPassQuality's setCurrentIndex.
  QObject::connect(window_.passScope, &QComboBox::activated,
                   [this](int index) { Run([index](Session& s) { cmd::ChoosePassScope(s, index); }); });
  window_.passReport->itemClicked = [this](int group, int item) {
    Run([group, item](Session& s) { cmd::GoToPassItem(s, group, item); });
  };
  window_.passReport->recordChosen = [this](int record) { Run([record](Session& s) { cmd::ChooseFrame(s, record); }); };
  // A query for the view, not a command, so neither Run nor Render is involved.
  window_.fitterMessages->marks = [this] { return session_.view.fitterMessageMarks.Of(session_.view.fitterMessages); };
  window_.fitterMessages->recordClicked = [this](int record) {
    Run([record](Session& s) { cmd::ChooseFrame(s, record); });
  };
  QObject::connect(window_.dayList, &QComboBox::activated, [this](int index) {
    // The item's text is passed as the day, so the command gets the label the list shows.
    const std::string day = window_.dayList->itemText(index).toStdString();
    Run([&day](Session& s) { cmd::ChooseDay(s, day); });
  });
}

}  // namespace vantrel::ui
