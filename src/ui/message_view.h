#pragma once
// The fitter messages: their text as received, and in a margin on its left
// the record and time of each message's frame. Each message is one line
// followed by an empty one (its text holds no line end), so message i starts
// at block 2i. The text can be searched; a click on a record shows it.
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "state/view_state.h"

namespace vantrel::ui {

class MessagesView : public QPlainTextEdit {
 public:
  explicit MessagesView(QWidget* parent = nullptr);

  // Where the marks of the messages are read, whenever the margin is drawn.
  std::function<std::span<const MessageMark>()> marks;
  // A record of the margin was clicked.
  std::function<void(int record)> recordClicked;

  // The marks have changed: the margin takes the room their texts need.
  void MarksChanged();
  // The margin's text of message i: "#12  23:30:15", the date too where the
  // messages' times lie on two dates; empty parts where the mark has none.
  QString MarkText(std::size_t message) const;
  int marginWidth() const { return marginWidth_; }

  // A search of the text, case ignored: the next match after the shown one
  // (the previous one when backward), from the start again past the end. It
  // is selected and scrolled into view. Returns its number (from 1) and the
  // number of matches; 0 and 0 when there is none, and the selection goes.
  struct Found {
    int match = 0;
    int count = 0;
  };
  Found Find(const QString& text, bool backward = false);
  // The match shown goes, the search starts again from the top.
  void ClearFind();

  // Paints the margin (its widget calls it).
  void PaintMargin(QWidget* margin, QPaintEvent* event);
  // The record of the message whose margin line lies at y of the margin; 0 for none.
  int RecordAt(int y) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateMargin(const QRect& rect, int dy);

  QWidget* margin_ = nullptr;
  int marginWidth_ = 0;
  bool withDate_ = false;
  // The search: the text searched, where its matches start, and the shown one.
  QString needle_;
  std::vector<int> matches_;
  int shown_ = -1;
  int searchedRevision_ = -1;
};

}  // namespace vantrel::ui
