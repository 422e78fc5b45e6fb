#pragma once
// What the core cannot do by itself: the window toolkit (or the headless
// stand-in of the CLI and tests) does it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// The title of the program's window and of its messages about the program itself.
inline constexpr std::string_view kProgramTitle = "VANTrel-1 Telemetry Decoder";

enum class MessageIcon { None, Information, Critical };

class Host {
 public:
  virtual ~Host() = default;

  // Lets pending window events run once.
  //
  // The core calls it only where the state is consistent: after a record or
  // a set is complete (never with a half-written record on show), after the
  // status line names the next file of a batch, at most once per frame. A
  // host may skip calls to keep a rate; a window pumps at most every few tens
  // of milliseconds and renders the controls that changed before it does.
  //
  // While a load runs, a window event may run any command but another load
  // (the session refuses a second load with a message): paging, choosing a
  // channel, the chart style and filter, and the exports, which write what the
  // store holds at that moment.
  virtual void PumpEvents() = 0;
  virtual void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  // A question with the answers Yes and No, No the default: whether the user
  // answered Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  virtual void SetBusy(bool busy) = 0;
  // A time of day in the user's regional long time form.
  virtual std::string FormatTimeOfDay(int hours, int minutes, int seconds) const = 0;
  // The user's decimal separator.
  virtual std::string DecimalSeparator() const = 0;
  // The multi-select open dialog. filter is "Text|pattern|Text|pattern...".
  // The chosen paths, or nothing when the user cancelled.
  virtual std::optional<std::vector<std::string>> ChooseFiles(std::string_view filter) = 0;
  // The save dialog, starting with the path suggested; filter as above. The
  // chosen path, or nothing when the user cancelled. A window's dialog asks
  // before it lets the user choose an existing file.
  virtual std::optional<std::string> ChooseSaveFile(std::string_view suggested, std::string_view filter) = 0;
};

}  // namespace vantrel
