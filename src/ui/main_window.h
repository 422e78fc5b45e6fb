#pragma once
// The main window: its controls, placed and named like the view state's
// members. It holds no behaviour; the binding renders the session into it and
// forwards its events to the commands.
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>

#include "state/channel_catalogue.h"
#include "state/view_state.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace vantrel::ui {

class ChartView;

// The four controls of a channel slot; a control that is not on the window
// (off-window rows, slots without a value box or unit) is null.
struct ChannelRow {
  QRadioButton* channelButton = nullptr;  // selector button
  QLabel* channelLabel = nullptr;         // channel name
  QLineEdit* valueBox = nullptr;       // value box
  QLabel* unitLabel = nullptr;         // unit
};

// Value boxes are a little wider than the 735 twips of the classic layout,
// so that "Watchdog" fits in a stock desktop font.
inline constexpr int kValueBoxWidth = 780;

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  std::array<ChannelRow, kChannelSlots> rows;
  QButtonGroup* channelButtons = nullptr;  // all selector buttons, id = slot

  QTabWidget* tabs = nullptr;     // "Realtime Telemetry", "Fitter Messages", "WOD", "HRD"
  QGroupBox* solarGroup = nullptr;      // "SOLAR"
  QGroupBox* rfGroup = nullptr;      // "RF / PA / ANT"
  QGroupBox* powerGroup = nullptr;      // "POW / EPS"
  QGroupBox* statusGroup = nullptr;      // "STATUS"
  QPlainTextEdit* fitterMessages = nullptr;  // fitter messages
  ChartView* wodChart = nullptr;    // WOD chart
  QLabel* wodChartCaption = nullptr;         // WOD chart caption
  QLabel* wodSetPosition = nullptr;         // WOD set position
  QScrollBar* wodSetSelector = nullptr;   // WOD set selector
  ChartView* hrdChart = nullptr;    // HRD chart
  QLabel* hrdChartCaption = nullptr;         // HRD chart caption
  QLabel* hrdSetPosition = nullptr;         // HRD set position
  QScrollBar* hrdSetSelector = nullptr;   // HRD set selector

  QGroupBox* statusStrip = nullptr;      // status strip
  QFrame* validityLamp = nullptr;         // validity lamp
  QLabel* validityText = nullptr;         // validity text
  QLabel* timeLabel = nullptr;         // time text of the shown frame or set
  QGroupBox* historyFrame = nullptr;      // frame of the channel chart, captioned with the channel
  ChartView* historyChart = nullptr;    // channel history chart
  QCheckBox* barStyle = nullptr;      // bar (ticked) or line chart
  QPushButton* screenshotButton = nullptr;  // screenshot
  QLineEdit* statusLine = nullptr;       // status line
  QComboBox* dayList = nullptr;      // day filter
  QLineEdit* frameCounter = nullptr;       // frame counter
  QScrollBar* frameSelector = nullptr;   // frame selector

  QMenu* fileMenu = nullptr;                 // "File"
  QAction* openBinaryAction = nullptr;          // "Open Binary File"
  QAction* openLogAction = nullptr;        // "Open Log File"
  QAction* openSatnogsAction = nullptr;            // "Open CSV (SatNOGS)"
  QAction* exitAction = nullptr;          // "Exit"
  QMenu* exportMenu = nullptr;             // "TLM File"
  QAction* exportCsvAction = nullptr;          // "Write CSV File"
  QAction* exportReportAction = nullptr;          // "Write TLM File"
  QAction* exportWodAction = nullptr;        // "Write WOD CSV File"
  QAction* exportHrdAction = nullptr;    // "Write HRD CSV File"
  QMenu* graphMenu = nullptr;                // "Graph"
  QAction* validOnlyAction = nullptr;  // "Show only valid data", checkable
  QMenu* rawMenu = nullptr;                  // "Raw"
  QAction* showRawAction = nullptr;      // "Show Raw Values"
  QAction* aboutAction = nullptr;               // "Info", on the menu bar itself

  // Files dropped on the window, as local paths.
  std::function<void(const QStringList&)> filesDropped;
  // The window is being closed with its close box.
  std::function<void()> closing;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildRealtimeTab(QWidget* page);
  void BuildMessagesTab(QWidget* page);
  void BuildWodTab(QWidget* page);
  void BuildHrdTab(QWidget* page);
  void BuildBelowTabs(QWidget* client);
  // One channel row at (left, top) of its container, in twips.
  void AddRow(QWidget* parent, int slot, int left, int top, bool valueBox, int boxWidth = kValueBoxWidth,
              int unitLeft = 2880, int unitWidth = 375);
  // A selector row without value box: selector at left 240, name at 600.
  void AddSelectorRow(QWidget* parent, int slot, int top);
  // Places a control of a tab page from its place within the whole tab
  // control (tab row included), in twips.
  void PlaceOnPage(QWidget* w, int left, int top, int width, int height);
  int pageTop_ = 0;  // pixels between the tab control's top and its pages' top
};

}  // namespace vantrel::ui
