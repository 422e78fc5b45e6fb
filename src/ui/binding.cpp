#include "ui/binding.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <cstdlib>

#include "commands/commands.h"
#include "commands/screenshot.h"
#include "ui/about_box.h"
#include "ui/chart_view.h"

namespace vantrel::ui {
namespace {

// True once for every change of a control: its revision moved since seen.
template <class Control>
bool Moved(const Control& control, std::uint64_t& seen) {
  if (control.revision() == seen) return false;
  seen = control.revision();
  return true;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

void SetBackground(QWidget* widget, QPalette::ColorRole role, Rgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, QColor(colour.r, colour.g, colour.b));
  widget->setPalette(palette);
}

void RenderScrollBar(QScrollBar* widget, const ScrollBar& bar) {
  const QSignalBlocker blocker(widget);
  widget->setRange(bar.min(), bar.max());
  widget->setValue(bar.value());
  widget->setEnabled(bar.enabled());
}

}  // namespace

Binding::Binding(Session& session, Form1& form) : camera(form, [this] { Render(); }), session_(session), form_(form) {
  seenGroup_.fill(kUnseen);
  Connect();
}

bool Binding::GroupMoved(ViewGroup group) {
  std::uint64_t& seen = seenGroup_[static_cast<std::size_t>(group)];
  const std::uint64_t revision = session_.view.Revision(group);
  if (revision == seen) return false;
  seen = revision;
  return true;
}

void Binding::Render() {
  touched_.clear();
  if (GroupMoved(ViewGroup::ValueBoxes)) RenderValueBoxes();
  if (GroupMoved(ViewGroup::Captions)) RenderCaptions();
  if (GroupMoved(ViewGroup::Selection)) RenderSelection();
  if (GroupMoved(ViewGroup::Counter)) RenderCounter();
  if (GroupMoved(ViewGroup::OrbitSets)) RenderOrbitSets();
  if (GroupMoved(ViewGroup::Status)) RenderStatus();
  if (GroupMoved(ViewGroup::Lamp)) RenderLamp();
  // The fitter messages (megabytes for a long recording) are laid out only
  // while their page is on screen; it catches up when it is shown.
  if (form_.Text3->isVisible() && GroupMoved(ViewGroup::Messages)) RenderMessages();
  if (GroupMoved(ViewGroup::Combo)) RenderCombo();
  if (GroupMoved(ViewGroup::Menus)) RenderMenus();
  RenderCharts();
  // The busy pointer is the host's: it sets it when the core asks.
}

void Binding::RenderValueBoxes() {
  for (int k = 0; k < kChannelSlots; ++k) {
    QLineEdit* box = form_.rows[k].Text1;
    if (box && Moved(session_.view.Text1[k], seenSlot_[k].text)) {
      box->setText(Text(session_.view.Text1[k]));
      box->setCursorPosition(0);
      touched_.push_back(box);
    }
  }
}

void Binding::RenderCaptions() {
  const ViewState& view = session_.view;
  for (int k = 0; k < kChannelSlots; ++k) {
    const ChannelRow& row = form_.rows[k];
    if (row.Label1 && Moved(view.Label1[k], seenSlot_[k].name)) {
      row.Label1->setText(Text(view.Label1[k]));
      touched_.push_back(row.Label1);
    }
    if (row.Label2 && Moved(view.Label2[k], seenSlot_[k].unit)) {
      row.Label2->setText(Text(view.Label2[k]));
      touched_.push_back(row.Label2);
    }
  }
  auto label = [this](QLabel* widget, const Tracked<std::string>& text, std::uint64_t& seen) {
    if (!Moved(text, seen)) return;
    widget->setText(Text(text));
    touched_.push_back(widget);
  };
  label(form_.Label5, view.Label5, seen_.Label5);
  label(form_.Label6, view.Label6, seen_.Label6);
  if (Moved(view.Frame1, seen_.Frame1)) {
    form_.Frame1->setTitle(Text(view.Frame1));
    touched_.push_back(form_.Frame1);
  }
}

void Binding::RenderSelection() {
  for (int k = 0; k < kChannelSlots; ++k) {
    QLineEdit* box = form_.rows[k].Text1;
    if (box && Moved(session_.view.Text1Back[k], seenSlot_[k].back)) {
      SetBackground(box, QPalette::Base, session_.view.Text1Back[k]);
      touched_.push_back(box);
    }
  }
  if (Moved(session_.view.Option1, seen_.Option1)) RenderOption1();
}

// Exactly the view state's button is chosen; none when it names no button on
// the window.
void Binding::RenderOption1() {
  const int chosen = session_.view.Option1;
  QRadioButton* button = chosen >= 0 && chosen < kChannelSlots ? form_.rows[chosen].Option1 : nullptr;
  if (form_.Option1->checkedButton() == button) return;
  if (button) {
    button->setChecked(true);
  } else {
    form_.Option1->setExclusive(false);
    form_.Option1->checkedButton()->setChecked(false);
    form_.Option1->setExclusive(true);
  }
  touched_.push_back(form_.Option1);
}

void Binding::RenderCounter() {
  if (Moved(session_.view.Text2, seen_.Text2)) {
    form_.Text2->setText(Text(session_.view.Text2));
    touched_.push_back(form_.Text2);
  }
  if (Moved(session_.view.HScroll1, seen_.HScroll1)) {
    RenderScrollBar(form_.HScroll1, session_.view.HScroll1);
    touched_.push_back(form_.HScroll1);
  }
}

void Binding::RenderOrbitSets() {
  const ViewState& view = session_.view;
  if (Moved(view.HScroll2, seen_.HScroll2)) {
    RenderScrollBar(form_.HScroll2, view.HScroll2);
    touched_.push_back(form_.HScroll2);
  }
  if (Moved(view.HScroll3, seen_.HScroll3)) {
    RenderScrollBar(form_.HScroll3, view.HScroll3);
    touched_.push_back(form_.HScroll3);
  }
  if (Moved(view.Label4, seen_.Label4)) {
    form_.Label4->setText(Text(view.Label4));
    touched_.push_back(form_.Label4);
  }
  if (Moved(view.Label7, seen_.Label7)) {
    form_.Label7->setText(Text(view.Label7));
    touched_.push_back(form_.Label7);
  }
}

void Binding::RenderStatus() {
  if (!Moved(session_.view.Text4, seen_.Text4)) return;
  const QString text = Text(session_.view.Text4);
  form_.Text4->setText(text);
  form_.Text4->setCursorPosition(0);
  form_.Text4->setToolTip(text);  // the whole of a long path
  touched_.push_back(form_.Text4);
}

void Binding::RenderLamp() {
  const ViewState& view = session_.view;
  if (Moved(view.Shape1, seen_.Shape1)) {
    SetBackground(form_.Shape1, QPalette::Window, view.Shape1);
    touched_.push_back(form_.Shape1);
  }
  if (Moved(view.Label3, seen_.Label3)) {
    form_.Label3->setText(Text(view.Label3));
    touched_.push_back(form_.Label3);
  }
  if (Moved(view.Label8, seen_.Label8)) {
    form_.Label8->setText(Text(view.Label8));
    touched_.push_back(form_.Label8);
  }
}

// The fitter messages only grow between clears: the new part is appended.
// Their bytes are shown one character each, as the satellite sent them, and
// CR LF ends a line; a CR at the end waits for its LF.
void Binding::RenderMessages() {
  const AppendOnlyText& messages = session_.view.Text3;
  const std::string& text = messages.text();
  std::size_t end = text.size();
  if (end > 0 && text[end - 1] == '\r') --end;
  auto shown = [&text](std::size_t from, std::size_t to) {
    QString part = QString::fromLatin1(text.data() + from, static_cast<qsizetype>(to - from));
    part.replace("\r\n", "\n");
    return part;
  };
  if (messages.generation() != shownGeneration_ || end < shownSize_) {
    form_.Text3->setPlainText(shown(0, end));
  } else if (end > shownSize_) {
    QTextCursor cursor(form_.Text3->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown(shownSize_, end));
  }
  shownGeneration_ = messages.generation();
  shownSize_ = end;
  touched_.push_back(form_.Text3);
}

void Binding::RenderCombo() {
  const ComboBox& combo = session_.view.Combo1;
  if (!Moved(combo, seen_.Combo1)) return;
  const QSignalBlocker blocker(form_.Combo1);
  const auto& items = combo.items();
  if (static_cast<std::size_t>(shownComboItems_) > items.size()) {
    form_.Combo1->clear();
    shownComboItems_ = 0;
  }
  for (std::size_t i = static_cast<std::size_t>(shownComboItems_); i < items.size(); ++i)
    form_.Combo1->addItem(Text(items[i]));
  shownComboItems_ = static_cast<int>(items.size());
  form_.Combo1->setEditText(Text(combo.text()));
  touched_.push_back(form_.Combo1);
}

void Binding::RenderMenus() {
  const ViewState& view = session_.view;
  if (Moved(view.MnuShowOnlyValidData, seen_.MnuShowOnlyValidData)) {
    form_.MnuShowOnlyValidData->setChecked(view.MnuShowOnlyValidData);
    touched_.push_back(form_.MnuShowOnlyValidData);
  }
  if (Moved(view.Check1, seen_.Check1)) {
    const QSignalBlocker blocker(form_.Check1);
    form_.Check1->setChecked(view.Check1);
    touched_.push_back(form_.Check1);
  }
  if (Moved(view.Command1, seen_.Command1)) {
    form_.Command1->setVisible(view.Command1);
    touched_.push_back(form_.Command1);
  }
  if (Moved(view.loadCommands, seen_.loadCommands)) {
    // Greyed while a load runs: the open commands, raw values, the day filter.
    for (QAction* load : {form_.MenuFileOpen, form_.MnuOpenLogFile, form_.MnuOpenCSV, form_.MnuShowRawValues}) {
      load->setEnabled(view.loadCommands);
      touched_.push_back(load);
    }
    form_.Combo1->setEnabled(view.loadCommands);
    touched_.push_back(form_.Combo1);
  }
}

void Binding::RenderCharts() {
  const std::pair<ChartView*, const Chart*> charts[] = {{form_.MSChart1, &session_.charts.MSChart1},
                                                        {form_.MSChart2, &session_.charts.MSChart2},
                                                        {form_.MSChart3, &session_.charts.MSChart3}};
  for (std::size_t i = 0; i < seenChart_.size(); ++i) {
    if (charts[i].second->revision == seenChart_[i]) continue;
    seenChart_[i] = charts[i].second->revision;
    charts[i].first->Render(*charts[i].second);
    touched_.push_back(charts[i].first);
  }
}

void Binding::Run(const std::function<void(Session&)>& command) {
  command(session_);
  Render();
}

void Binding::OpenFiles(const QStringList& paths) {
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(QFile::encodeName(path).toStdString());
  if (files.empty()) return;
  const std::optional<SourceFormat> format = cmd::FormatFromExtensions(files);
  if (!format) {
    session_.host.ShowMessage("The files are of different kinds; open them one kind at a time.",
                              std::string(kProgramTitle), MessageIcon::Information);
    return;
  }
  Run([&](Session& s) { cmd::OpenFiles(s, *format, files); });
}

void Binding::Exit() {
  if (cmd::IsLoading(session_) && exitDuringLoad) {
    exitDuringLoad();
    return;
  }
  // Every window of the program closes, not only this one.
  form_.close();
  QCoreApplication::quit();
}

void Binding::Connect() {
  Form1& f = form_;
  f.filesDropped = [this](const QStringList& paths) { OpenFiles(paths); };
  QObject::connect(f.SSTab1, &QTabWidget::currentChanged, [this] { Render(); });
  f.closing = [this] {
    if (cmd::IsLoading(session_) && exitDuringLoad) exitDuringLoad();
  };
  auto on = [this](QAction* action, void (*command)(Session&)) {
    QObject::connect(action, &QAction::triggered, [this, command] { Run(command); });
  };
  on(f.MenuFileOpen, cmd::MenuFileOpen);
  on(f.MnuOpenLogFile, cmd::MnuOpenLogFile);
  on(f.MnuOpenCSV, cmd::MnuOpenCSV);
  QObject::connect(f.MenuFileExit, &QAction::triggered, [this] { Exit(); });
  QObject::connect(f.WriteCSVFile, &QAction::triggered, [this] { Run([](Session& s) { cmd::WriteCSVFile(s); }); });
  QObject::connect(f.WriteTLMFile, &QAction::triggered, [this] { Run([](Session& s) { cmd::WriteTLMFile(s); }); });
  QObject::connect(f.MnuWriteWODCSV, &QAction::triggered, [this] { Run([](Session& s) { cmd::MnuWriteWODCSV(s); }); });
  QObject::connect(f.MnuWriteHRDCSVFile, &QAction::triggered,
                   [this] { Run([](Session& s) { cmd::MnuWriteHRDCSVFile(s); }); });
  on(f.MnuShowOnlyValidData, cmd::MnuShowOnlyValidData);
  QObject::connect(f.MnuShowRawValues, &QAction::triggered,
                   [this] { Run([](Session& s) { cmd::MnuShowRawValues(s); }); });
  QObject::connect(f.MnuInfo, &QAction::triggered, [this] { ShowAboutBox(&form_); });
  QObject::connect(f.Command1, &QPushButton::clicked,
                   [this] { Run([this](Session& s) { cmd::Command1Click(s, camera); }); });

  QObject::connect(f.Option1, &QButtonGroup::idClicked, [this](int slot) {
    Run([slot](Session& s) { cmd::Option1Click(s, slot); });
    RenderOption1();  // the click chose a button; the state says which one stays chosen
  });
  QObject::connect(f.HScroll1, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::HScroll1Change(s, value); }); });
  QObject::connect(f.HScroll2, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::HScroll2Change(s, value); }); });
  QObject::connect(f.HScroll3, &QScrollBar::valueChanged,
                   [this](int value) { Run([value](Session& s) { cmd::HScroll3Change(s, value); }); });
  QObject::connect(f.Check1, &QCheckBox::clicked,
                   [this](bool ticked) { Run([ticked](Session& s) { cmd::Check1Click(s, ticked); }); });
  QObject::connect(f.Combo1, &QComboBox::activated, [this](int index) {
    const std::string day = form_.Combo1->itemText(index).toStdString();
    Run([&day](Session& s) { cmd::Combo1Click(s, day); });
  });
}

}  // namespace vantrel::ui
