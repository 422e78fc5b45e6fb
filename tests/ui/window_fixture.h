#pragma once
// The real main window bound to a session, with the file dialogs and the
// message boxes replaced by recorders.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "pass_simulator.h"
#include "recording_writers.h"
#include "state/session.h"
#include "test_support.h"
#include "ui/binding.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace vantrel::ui::test {

struct ShownMessage {
  QString text, title;
  MessageIcon icon;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : session(host), binding(session, window) {
    host.SetWindow(&window);
    host.render = [this] { binding.Render(); };
    host.messageBox = [this](const QString& text, const QString& title, MessageIcon icon) {
      messages.push_back({text, title, icon});
    };
    host.question = [this](const QString& text, const QString& title) {
      questions.push_back({text, title, MessageIcon::None});
      return answerYes;
    };
    host.fileDialog = [this](const QString& filter, const QString& folder) -> std::optional<QStringList> {
      dialogFilters.push_back(filter);
      dialogFolders.push_back(folder);
      if (onDialog) onDialog();
      if (answers.empty()) return std::nullopt;
      const QStringList answer = answers.front();  // empty: the user cancels
      answers.pop_front();
      if (answer.isEmpty()) return std::nullopt;
      return answer;
    };
    host.saveDialog = [this](const QString& filter, const QString& suggested) -> std::optional<QString> {
      dialogFilters.push_back(filter);
      saveSuggestions.push_back(suggested);
      if (saveAnswers.empty()) return std::nullopt;
      const QString answer = saveAnswers.front();  // empty: the user cancels
      saveAnswers.pop_front();
      if (answer.isEmpty()) return std::nullopt;
      return answer;
    };
    dir = vantrel::test::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    session.programFolder = dir;
  }

  // Start-up with a conf.ini of the given text (none when empty optional).
  void Start(std::optional<std::string> confIni = "# defaults\r\n") {
    if (confIni) {
      std::ofstream out(dir / "conf.ini", std::ios::binary);
      out << *confIni;
    }
    binding.Run(cmd::StartUp);
  }

  // A simulated pass written as a recording; returns its path.
  std::filesystem::path WritePass(const std::string& name, int frames, int secondSatelliteEvery = 0) {
    gen::SimConfig config;
    config.frames = frames;
    config.secondSatelliteEvery = secondSatelliteEvery;
    const gen::SimPass pass = gen::SimulatePass(config);
    const std::filesystem::path path = dir / name;
    const std::string ext = path.extension().string();
    if (ext == ".csv")
      gen::WriteSatnogsRecording(path, pass);
    else if (ext == ".log")
      gen::WriteDecoderLog(path, pass);
    else
      gen::WriteBinaryRecording(path, pass);
    return path;
  }

  // The dialog will answer the next open command with these files.
  void Choose(std::initializer_list<std::filesystem::path> files) {
    QStringList list;
    for (const auto& f : files) list << QString::fromStdString(f.string());
    answers.push_back(list);
  }
  void Cancel() { answers.push_back({}); }

  // Every value box's text, slot by slot.
  std::vector<QString> ValueBoxTexts() const {
    std::vector<QString> texts;
    for (const ChannelRow& row : window.rows)
      if (row.valueBox) texts.push_back(row.valueBox->text());
    return texts;
  }

  QtHost host;
  Session session;
  MainWindow window;
  Binding binding;
  std::filesystem::path dir;
  std::vector<ShownMessage> messages;
  std::vector<ShownMessage> questions;  // the Yes/No questions asked
  bool answerYes = false;               // their answer
  std::vector<QString> dialogFilters, dialogFolders;
  std::deque<QStringList> answers;  // the dialog's next answers
  std::vector<QString> saveSuggestions;
  std::deque<QString> saveAnswers;  // the save dialog's next answers
  std::function<void()> onDialog;
};

}  // namespace vantrel::ui::test
