#pragma once
// Host without a window, for the CLI and tests: records every message and,
// when asked, prints it to standard error as "TITLE: TEXT".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/host.h"

namespace vantrel {

struct HostMessage {
  std::string text;
  std::string title;
  MessageIcon icon;
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(bool printMessages = false, std::string decimalSeparator = ".")
      : print_(printMessages), decimal_(std::move(decimalSeparator)) {}

  void PumpEvents() override {
    ++pumps;
    if (onPump) onPump();
  }
  void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
  // Records the question and hands out yesAnswer.
  bool AskYesNo(const std::string& text, const std::string& title) override {
    questions.push_back({text, title, MessageIcon::None});
    return yesAnswer;
  }
  void SetBusy(bool busy) override { busyCalls.push_back(busy); }
  std::string FormatTimeOfDay(int hours, int minutes, int seconds) const override;
  std::string DecimalSeparator() const override { return decimal_; }
  // Hands out chooseResult, and remembers the filter it was asked with.
  std::optional<std::vector<std::string>> ChooseFiles(std::string_view filter) override {
    lastFilter = filter;
    return chooseResult;
  }
  // Hands out saveResult, and remembers the suggestion and filter.
  std::optional<std::string> ChooseSaveFile(std::string_view suggested, std::string_view filter) override {
    lastSuggestion = suggested;
    lastFilter = filter;
    return saveResult;
  }
  void SetDecimalSeparator(std::string sep) { decimal_ = std::move(sep); }

  std::vector<HostMessage> messages;
  std::vector<HostMessage> questions;
  bool yesAnswer = false;  // the answer to every question
  std::vector<bool> busyCalls;
  long pumps = 0;
  std::function<void()> onPump;                          // tests run "window events" here
  std::optional<std::vector<std::string>> chooseResult;  // the dialog's answer; empty: cancelled
  std::optional<std::string> saveResult;                 // the save dialog's answer; empty: cancelled
  std::string lastFilter, lastSuggestion;

 private:
  bool print_;
  std::string decimal_;
};

}  // namespace vantrel
