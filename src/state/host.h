#pragma once
// What the core cannot do by itself: the window toolkit (or the headless
// stand-in of the CLI and tests) does it.
#include <string>

namespace vantrel {

enum class MessageIcon { None, Information, Critical };

class Host {
 public:
  virtual ~Host() = default;
  // Lets pending window events run once.
  virtual void PumpEvents() = 0;
  virtual void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  virtual void SetBusy(bool busy) = 0;
  // A time of day in the user's regional long time form.
  virtual std::string FormatTimeOfDay(int hours, int minutes, int seconds) const = 0;
  // The user's decimal separator.
  virtual std::string DecimalSeparator() const = 0;
};

}  // namespace vantrel
