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
  QRadioButton* Option1 = nullptr;  // selector button
  QLabel* Label1 = nullptr;         // channel name
  QLineEdit* Text1 = nullptr;       // value box
  QLabel* Label2 = nullptr;         // unit
};

// Value boxes are a little wider than the 735 twips of the classic layout,
// so that "Watchdog" fits in a stock desktop font.
inline constexpr int kValueBoxWidth = 780;

class Form1 : public QMainWindow {
 public:
  explicit Form1(QWidget* parent = nullptr);

  std::array<ChannelRow, kChannelSlots> rows;
  QButtonGroup* Option1 = nullptr;  // all selector buttons, id = slot

  QTabWidget* SSTab1 = nullptr;     // "Realtime Telemetry", "Fitter Messages", "WOD", "HRD"
  QGroupBox* Frame3 = nullptr;      // "SOLAR"
  QGroupBox* Frame4 = nullptr;      // "RF / PA / ANT"
  QGroupBox* Frame2 = nullptr;      // "POW / EPS"
  QGroupBox* Frame5 = nullptr;      // "STATUS"
  QPlainTextEdit* Text3 = nullptr;  // fitter messages
  ChartView* MSChart2 = nullptr;    // WOD chart
  QLabel* Label5 = nullptr;         // WOD chart caption
  QLabel* Label4 = nullptr;         // WOD set position
  QScrollBar* HScroll2 = nullptr;   // WOD set selector
  ChartView* MSChart3 = nullptr;    // HRD chart
  QLabel* Label6 = nullptr;         // HRD chart caption
  QLabel* Label7 = nullptr;         // HRD set position
  QScrollBar* HScroll3 = nullptr;   // HRD set selector

  QGroupBox* Frame6 = nullptr;      // status strip
  QFrame* Shape1 = nullptr;         // validity lamp
  QLabel* Label3 = nullptr;         // validity text
  QLabel* Label8 = nullptr;         // time text of the shown frame or set
  QGroupBox* Frame1 = nullptr;      // frame of the channel chart, captioned with the channel
  ChartView* MSChart1 = nullptr;    // channel history chart
  QCheckBox* Check1 = nullptr;      // bar (ticked) or line chart
  QPushButton* Command1 = nullptr;  // screenshot
  QLineEdit* Text4 = nullptr;       // status line
  QComboBox* Combo1 = nullptr;      // day filter
  QLineEdit* Text2 = nullptr;       // frame counter
  QScrollBar* HScroll1 = nullptr;   // frame selector

  QMenu* MnuFile = nullptr;                 // "File"
  QAction* MenuFileOpen = nullptr;          // "Open Binary File"
  QAction* MnuOpenLogFile = nullptr;        // "Open Log File"
  QAction* MnuOpenCSV = nullptr;            // "Open CSV (SatNOGS)"
  QAction* MenuFileExit = nullptr;          // "Exit"
  QMenu* MnuSettings = nullptr;             // "TLM File"
  QAction* WriteCSVFile = nullptr;          // "Write CSV File"
  QAction* WriteTLMFile = nullptr;          // "Write TLM File"
  QAction* MnuWriteWODCSV = nullptr;        // "Write WOD CSV File"
  QAction* MnuWriteHRDCSVFile = nullptr;    // "Write HRD CSV File"
  QMenu* MnuGraph = nullptr;                // "Graph"
  QAction* MnuShowOnlyValidData = nullptr;  // "Show only valid data", checkable
  QMenu* MnuRaw = nullptr;                  // "Raw"
  QAction* MnuShowRawValues = nullptr;      // "Show Raw Values"
  QAction* MnuInfo = nullptr;               // "Info", on the menu bar itself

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
