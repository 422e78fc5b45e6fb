#pragma once
// Binds the main window to a session: renders the session's view state into
// the widgets (only the controls that changed since the last rendering) and
// turns the widgets' events into calls of the command layer.
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "state/session.h"
#include "ui/file_follower.h"
#include "ui/main_window.h"
#include "ui/screenshot.h"

namespace vantrel::ui {

// The window's title for what the session holds: the name of the last file
// of the batch, " (raw values)" in raw mode, "+N" for the batch's other
// files, the kinds of a batch of mixed kinds ("(log, satnogs)"); after a day
// pick instead the log files of the day and the day ("a.log (day
// 2021-03-05)"); then " (following)" while the file is followed, and the
// program's name. The program's name alone when nothing was loaded.
QString WindowTitle(const Session& session);

class Binding {
 public:
  Binding(Session& session, MainWindow& window);
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  // Shows what changed in the session since the last call.
  void Render();
  // Runs a command on the session, then shows what it changed.
  void Run(const std::function<void(Session&)>& command);
  // Loads files named outside a dialog (command line, drop) as one batch, each
  // with the reader its extension picks.
  void OpenFiles(const QStringList& paths);

  // Follows the recording chosen with "Follow recording...".
  FileFollower& follower() { return *follower_; }

  // The widgets the last Render wrote to.
  const std::vector<const QObject*>& lastTouched() const { return touched_; }

  // Ends the program: at once while a load runs (nothing is half written:
  // files are replaced whole), else by closing the window.
  std::function<void()> exitDuringLoad;

  // Copies the window for the screenshot button.
  WindowCamera camera;

  // Runs when the recent files have changed, to keep them for the next start.
  std::function<void()> recentFilesChanged;

 private:
  // The widgets' events to the commands (binding.cpp).
  void Connect();
  // While the Pass tab is shown its report follows what the commands load.
  void ShowPassReport();
  void Exit();

  // Rendering (binding_render.cpp).
  bool GroupMoved(ViewGroup group);
  void RenderLabel(QLabel* widget, const Tracked<std::string>& text, std::uint64_t& seen);
  void RenderValueBoxes();
  void RenderCaptions();
  void RenderSelection();
  void RenderCounter();
  void RenderOrbitSets();
  void RenderStatus();
  void RenderLamp();
  void RenderMessages();
  void RenderCombo();
  void RenderMenus();
  void RenderLoadCommands();
  void RenderRecentMenu();
  void RenderChosenButton();
  void RenderCharts();
  // The marker of the shown frame and the statistics under the history chart.
  void RenderMarker();
  void RenderChartStatistics();
  void RenderTitle();
  void RenderPassQuality();
  // The hints over the empty charts.
  void RenderHints();

  Session& session_;
  MainWindow& window_;
  std::vector<const QObject*> touched_;

  static constexpr std::uint64_t kUnseen = ~std::uint64_t{0};
  std::array<std::uint64_t, kViewGroupCount> seenGroup_;
  struct SlotSeen {
    std::uint64_t text = kUnseen, back = kUnseen, name = kUnseen, unit = kUnseen;
  };
  std::array<SlotSeen, kChannelSlots> seenSlot_{};
  struct Seen {
    std::uint64_t chosenButton = kUnseen, frameCounter = kUnseen, statusLine = kUnseen, validityLamp = kUnseen,
                  validityText = kUnseen, wodSetPosition = kUnseen, wodChartCaption = kUnseen,
                  hrdChartCaption = kUnseen, hrdSetPosition = kUnseen, wodSetNote = kUnseen, hrdSetNote = kUnseen,
                  wodSetTime = kUnseen, hrdSetTime = kUnseen, wodChannelsEnabled = kUnseen,
                  hrdChannelsEnabled = kUnseen, timeLabel = kUnseen, historyChartCaption = kUnseen,
                  frameSelector = kUnseen, wodSetSelector = kUnseen, hrdSetSelector = kUnseen, dayList = kUnseen,
                  validOnly = kUnseen, showRawChecked = kUnseen, chartBars = kUnseen, timeAxis = kUnseen,
                  timeAxisAvailable = kUnseen, screenshotButton = kUnseen, loadCommandsEnabled = kUnseen,
                  recentMenu = kUnseen, following = kUnseen;
  } seen_;
  // The fitter messages shown: the text's generation and how much of it.
  std::uint64_t shownGeneration_ = kUnseen;
  std::size_t shownSize_ = 0;
  int shownComboItems_ = 0;
  std::array<std::uint64_t, 3> seenChart_{kUnseen, kUnseen, kUnseen};
  std::unique_ptr<FileFollower> follower_;
};

}  // namespace vantrel::ui
