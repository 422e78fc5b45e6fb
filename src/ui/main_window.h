#pragma once
// The main window: its controls, named like the view state's members and
// arranged by layouts, so that the window can be resized. It holds no
// behaviour; the binding renders the session into it and forwards its events
// to the commands.
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>

#include "state/channel_catalogue.h"
#include "state/orbit_set_kind.h"
#include "state/view_state.h"
#include "ui/message_view.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSplitter;
class QTabWidget;

namespace vantrel::ui {

class ChartView;
class HintLabel;
class PassQualityView;
class StatusLine;

// The four controls of a channel slot; a control that is not on the window
// (off-window rows, slots without a value box or unit) is null.
struct ChannelRow {
  QRadioButton* channelButton = nullptr;  // selector button
  QLabel* channelLabel = nullptr;         // channel name
  QLineEdit* valueBox = nullptr;
  QLabel* unitLabel = nullptr;
};

// Widths of the value boxes in pixels: room for "Watchdog" and for the
// sequence number.
inline constexpr int kValueBoxWidth = 57;
inline constexpr int kWideValueBoxWidth = 71;

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  // The entries of the recent batches in recentMenu, newest first.
  QList<QAction*> RecentEntries() const;

  std::array<ChannelRow, kChannelSlots> rows;
  QButtonGroup* channelButtons = nullptr;  // all selector buttons, id = slot

  QSplitter* splitter = nullptr;           // tabs and status strip above, the history chart below
  QTabWidget* tabs = nullptr;              // "Realtime Telemetry", "Fitter Messages", "WOD", "HRD", "Pass"
  QLabel* rawValuesNote = nullptr;         // "raw counts of Vantrel-2" above the values, while raw values are shown
  QGroupBox* solarGroup = nullptr;         // "SOLAR"
  QGroupBox* rfGroup = nullptr;            // "RF / PA / ANT"
  QGroupBox* powerGroup = nullptr;         // "POW / EPS"
  QGroupBox* statusGroup = nullptr;        // "STATUS"
  QGroupBox* antennaGroup = nullptr;       // "ANT DEPLOY": the antenna deployment flags, under STATUS
  MessagesView* fitterMessages = nullptr;  // fitter messages, each with its record and time in a margin
  QLineEdit* messageFind = nullptr;        // text to find in the fitter messages (Ctrl+F on their tab)
  QLabel* messageFindResult = nullptr;     // "3 of 12", "not found"
  QAction* findMessageAction = nullptr;    // Ctrl+F while the fitter messages are shown
  ChartView* wodChart = nullptr;
  QLabel* wodChartCaption = nullptr;
  QLabel* wodSetTime = nullptr;  // time of the WOD set shown
  QLabel* wodSetNote = nullptr;  // note on the WOD set shown, beside its position
  QLabel* wodSetPosition = nullptr;
  QScrollBar* wodSetSelector = nullptr;
  HintLabel* wodChartHint = nullptr;  // over the WOD chart until a group is drawn
  ChartView* hrdChart = nullptr;
  QLabel* hrdChartCaption = nullptr;
  QLabel* hrdSetTime = nullptr;  // time of the HRD set shown
  QLabel* hrdSetNote = nullptr;  // note on the HRD set shown, beside its position
  QLabel* hrdSetPosition = nullptr;
  QScrollBar* hrdSetSelector = nullptr;
  HintLabel* hrdChartHint = nullptr;      // over the HRD chart until a group is drawn
  QWidget* passPage = nullptr;            // the Pass tab's page
  QComboBox* passScope = nullptr;         // the file (or all files) whose pass quality is shown
  QLabel* passPath = nullptr;             // its path
  PassQualityView* passReport = nullptr;  // the pass quality of passScope's choice

  QGroupBox* statusStrip = nullptr;
  QFrame* validityLamp = nullptr;
  QLabel* validityText = nullptr;
  QLabel* timeLabel = nullptr;               // time text of the shown frame or set
  QGroupBox* historyChartCaption = nullptr;  // frame around the history chart, titled with the chart's caption
  ChartView* historyChart = nullptr;
  HintLabel* startHint = nullptr;     // over the history chart while nothing is loaded
  QCheckBox* chartBars = nullptr;     // bar (ticked) or line chart
  QLabel* chartStatistics = nullptr;  // statistics of the history chart's channels in view
  QPushButton* screenshotButton = nullptr;
  StatusLine* statusLine = nullptr;
  QComboBox* dayList = nullptr;    // day filter
  QLineEdit* frameGoTo = nullptr;  // frame number to go to, Enter goes there
  QLineEdit* frameCounter = nullptr;
  QScrollBar* frameSelector = nullptr;
  QPushButton* newestButton = nullptr;  // "newest": back to the newest record and sets (while following)

  QMenu* fileMenu = nullptr;                // "File"
  QAction* openBinaryAction = nullptr;      // "Open Binary File"
  QAction* openLogAction = nullptr;         // "Open Log File"
  QAction* openSatnogsAction = nullptr;     // "Open CSV (SatNOGS)"
  QAction* followAction = nullptr;          // "Follow recording...": a file read on while it is written
  QAction* stopFollowingAction = nullptr;   // "Stop following"
  QAction* newestAction = nullptr;          // "Show newest" (End) while following
  QAction* reloadAction = nullptr;          // "Reload"
  QMenu* recentMenu = nullptr;              // "Recent files", one entry per recent batch
  QAction* recentSeparator = nullptr;       // below the entries of recentMenu
  QAction* clearRecentAction = nullptr;     // "Clear list", the last entry of recentMenu
  QAction* closeAction = nullptr;           // "Close" (Ctrl+W): the window emptied
  QAction* exitAction = nullptr;            // "Exit"
  QMenu* exportMenu = nullptr;              // "TLM File"
  QAction* exportCsvAction = nullptr;       // "Write CSV File"
  QAction* exportCsvToAction = nullptr;     // "Write CSV File to...": a save dialog first
  QAction* exportReportAction = nullptr;    // "Write TLM File"
  QAction* exportReportToAction = nullptr;  // "Write TLM File to..."
  QAction* exportWodAction = nullptr;       // "Write WOD CSV File"
  QAction* exportWodToAction = nullptr;     // "Write WOD CSV File to..."
  QAction* exportHrdAction = nullptr;       // "Write HRD CSV File"
  QAction* exportHrdToAction = nullptr;     // "Write HRD CSV File to..."
  QMenu* graphMenu = nullptr;               // "Graph"
  QAction* validOnlyAction = nullptr;       // "Show only valid data", checkable
  QAction* timeAxisAction = nullptr;        // "Time axis": the history chart over time (checkable)
  QMenu* rawMenu = nullptr;                 // "Raw"
  QAction* showRawAction = nullptr;         // "Show Raw Values", checkable: ticked while raw values are shown
  QAction* aboutAction = nullptr;           // "Info", on the menu bar itself
  QMenu* helpMenu = nullptr;                // "Help"
  QAction* userGuideAction = nullptr;       // "User guide..." (F1): the window guide in a window of its own
  QAction* shortcutsAction = nullptr;       // "Keyboard shortcuts...": the shortcuts of the menus
  QAction* helpAboutAction = nullptr;       // "About...": the about box, as "Info" shows it

  // The statistics under the history chart, one line a channel, in columns
  // as the width allows (a StatisticsLabel). They are shown while the chart
  // keeps its least height beside them; empty text hides them.
  void ShowChartStatistics(const QString& text);

  // The kind's channel buttons and names are greyed while it holds no set.
  void EnableOrbitChannels(const OrbitSetKind& kind, bool enabled);
  // The hint over the kind's group chart: what to choose to draw it, or that
  // no set is held; hidden once a group is drawn.
  void ShowGroupChartHint(const OrbitSetKind& kind, bool setsHeld, bool drawn);
  // Finds the find box's text in the fitter messages, backward or forward,
  // and says where the match stands.
  void FindMessage(bool backward);

  // Files dropped on the window, as local paths.
  std::function<void(const QStringList&)> filesDropped;
  // The window is being closed with its close box.
  std::function<void()> closing;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitChartStatistics();
  // The parts around the tabs (main_window.cpp).
  void BuildMenus();
  QWidget* BuildStatusStrip();
  QWidget* BuildHistoryChart();
  QLayout* BuildBottomRow();
  // One builder per tab, each filling its page (main_window_tabs.cpp).
  void BuildRealtimeTab(QWidget* page);
  void BuildMessagesTab(QWidget* page);
  void BuildWodTab(QWidget* page);
  void BuildHrdTab(QWidget* page);
  void BuildPassTab(QWidget* page);
  // The hints over empty charts, once every part is built.
  void BuildHints();
  // One channel row of a frame: selector, name, value box and unit in the
  // grid's columns from column on.
  void AddRow(QGroupBox* frame, QGridLayout* grid, int row, int column, int slot);
  // A selector row without value box: selector and name.
  void AddSelectorRow(QWidget* page, QGridLayout* grid, int row, int slot);
  // The chart, caption, set time, set note, set position and set selector of
  // an orbit-data page; returns the grid for its selector rows.
  QGridLayout* BuildOrbitPage(QWidget* page, ChartView*& chart, const char* chartName, QLabel*& caption,
                              const char* captionName, QLabel*& time, const char* timeName, QLabel*& note,
                              const char* noteName, QLabel*& position, const char* positionName, QScrollBar*& selector,
                              const char* selectorName);
};

}  // namespace vantrel::ui
