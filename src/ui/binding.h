#pragma once
// Binds the main window to a session: renders the session's view state into
// the widgets (only the controls that changed since the last rendering) and
// turns the widgets' events into calls of the command layer.
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "state/session.h"
#include "ui/form1.h"
#include "ui/screenshot.h"

namespace vantrel::ui {

class Binding {
 public:
  Binding(Session& session, Form1& form);
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  // Shows what changed in the session since the last call.
  void Render();
  // Runs a command on the session, then shows what it changed.
  void Run(const std::function<void(Session&)>& command);
  // Loads files named outside a dialog (command line, drop) as one batch, the
  // reader chosen by their extensions.
  void OpenFiles(const QStringList& paths);

  // The widgets the last Render wrote to.
  const std::vector<const QObject*>& lastTouched() const { return touched_; }

  // Ends the program: at once while a load runs (nothing is half written:
  // files are replaced whole), else by closing the window.
  std::function<void()> exitDuringLoad;

  // Copies the window for the screenshot button.
  WindowCamera camera;

 private:
  void Connect();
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
  void RenderOption1();
  void RenderCharts();
  void Exit();
  bool GroupMoved(ViewGroup group);

  Session& session_;
  Form1& form_;
  std::vector<const QObject*> touched_;

  static constexpr std::uint64_t kUnseen = ~std::uint64_t{0};
  std::array<std::uint64_t, kViewGroupCount> seenGroup_;
  struct SlotSeen {
    std::uint64_t text = kUnseen, back = kUnseen, name = kUnseen, unit = kUnseen;
  };
  std::array<SlotSeen, kChannelSlots> seenSlot_{};
  struct Seen {
    std::uint64_t Option1 = kUnseen, Text2 = kUnseen, Text4 = kUnseen, Shape1 = kUnseen, Label3 = kUnseen,
                  Label4 = kUnseen, Label5 = kUnseen, Label6 = kUnseen, Label7 = kUnseen, Label8 = kUnseen,
                  Frame1 = kUnseen, HScroll1 = kUnseen, HScroll2 = kUnseen, HScroll3 = kUnseen, Combo1 = kUnseen,
                  MnuShowOnlyValidData = kUnseen, Check1 = kUnseen, Command1 = kUnseen, loadCommands = kUnseen;
  } seen_;
  // The fitter messages shown: the text's generation and how much of it.
  std::uint64_t shownGeneration_ = kUnseen;
  std::size_t shownSize_ = 0;
  int shownComboItems_ = 0;
  std::array<std::uint64_t, 3> seenChart_{kUnseen, kUnseen, kUnseen};
};

}  // namespace vantrel::ui
