/*
 * MessagesView is a plain text editor with a margin widget on its left that shows each message's
 * record and time, and it can search its text. The marks callback is read again on every paint,
 * hit test and label. MarksChanged sizes the margin by setting the viewport margins. PaintMargin
 * and RecordAt walk the visible text blocks, and only even blocks carry a mark, because message i
 * starts at block 2i. The editor's updateRequest signal drives UpdateMargin so the margin scrolls
 * and repaints with the text. Find keeps its match list until the search text or the document
 * revision changes.
 */
#include "ui/message_view.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

#include "ui/controls.h"
#include "view/chart_time.h"

namespace vantrel::ui {
namespace {

const QColor kMarginText(96, 96, 96);
const QColor kMarginLine(200, 200, 200);
const QColor kFoundBack(255, 230, 120);
constexpr int kMarginPad = 6;
// Room for the widest record number the store holds.
constexpr const char* kWidestRecord = "#50000";

// The margin beside the text: the view paints it and answers its clicks.
class MessageMargin : public QWidget {
 public:
  // The margin is a child of the view itself rather than of its viewport, so it can sit in the
  // room that the viewport margins leave free. Mouse tracking lets the cursor change on hover
  // without a button held down.
  explicit MessageMargin(MessagesView* view) : QWidget(view), view_(view) {
    setObjectName("fitterMessageMargin");
    setFont(BodyFont());
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override { view_->PaintMargin(this, event); }
  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(view_->RecordAt(event->position().toPoint().y()) > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const int record = view_->RecordAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && record > 0 && view_->recordClicked) view_->recordClicked(record);
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      const int record = view_->RecordAt(help->pos().y());
      if (record > 0)
        QToolTip::showText(help->globalPos(),
                           QString("record %1, the frame of this message: a click shows it").arg(record), this);
      else
        QToolTip::hideText();
      // Every tool tip event is consumed here, so the base class never shows a tip of its own.
      return true;
    }
    return QWidget::event(event);
  }

 private:
  MessagesView* view_;
};

}  // namespace

MessagesView::MessagesView(QWidget* parent) : QPlainTextEdit(parent) {
  margin_ = new MessageMargin(this);
  // Every repaint or scroll of the text reaches the margin through this connection.
  connect(this, &QPlainTextEdit::updateRequest, this, &MessagesView::UpdateMargin);
  setViewportMargins(0, 0, 0, 0);
}

void MessagesView::MarksChanged() {
  const std::span<const MessageMark> all = marks ? marks() : std::span<const MessageMark>();
  bool timed = false;
  std::int64_t first = 0, last = 0;
  for (const MessageMark& mark : all) {
    if (!mark.timed) continue;
    // The first timed mark sets both bounds, and each later one widens them.
    first = timed ? std::min(first, mark.moment) : mark.moment;
    last = timed ? std::max(last, mark.moment) : mark.moment;
    timed = true;
  }
  withDate_ = timed && SpansTwoDates(first, last);
  int width = 0;
  if (!all.empty()) {
    const QFontMetrics metrics(margin_->font());
    // Any mark at all reserves the widest record column plus padding on both sides. The time
    // column is measured on the first moment's label, which stands for all of them.
    width = metrics.horizontalAdvance(kWidestRecord) + 2 * kMarginPad;
    if (timed) width += metrics.horizontalAdvance(QString::fromStdString(MomentLabel(first, withDate_))) + kMarginPad;
  }
  // Geometry is reset only when the width changes, which avoids relayout on every call.
  if (width != marginWidth_) {
    marginWidth_ = width;
    setViewportMargins(width, 0, 0, 0);
    const QRect inner = contentsRect();
    margin_->setGeometry(inner.left(), inner.top(), width, inner.height());
  }
  // Without marks the width stays 0 and the margin is hidden.
  margin_->setVisible(width > 0);
  margin_->update();
}

QString MessagesView::MarkText(std::size_t message) const {
  const std::span<const MessageMark> all = marks ? marks() : std::span<const MessageMark>();
  if (message >= all.size()) return {};
  const MessageMark& mark = all[message];
  QString text = mark.record > 0 ? QString("#%1").arg(mark.record) : QString();
  if (mark.timed) text += "  " + QString::fromStdString(MomentLabel(mark.moment, withDate_));
  return text;
}

void MessagesView::PaintMargin(QWidget* margin, QPaintEvent* event) {
  QPainter painter(margin);
  painter.fillRect(event->rect(), palette().color(QPalette::Base));
  painter.setPen(kMarginLine);
  painter.drawLine(margin->width() - 1, event->rect().top(), margin->width() - 1, event->rect().bottom());
  const std::span<const MessageMark> all = marks ? marks() : std::span<const MessageMark>();
  if (all.empty()) return;
  painter.setPen(kMarginText);
  const QFontMetrics metrics(margin->font());
  const int recordWidth = metrics.horizontalAdvance(kWidestRecord);
  const int lineHeight = fontMetrics().height();
  QTextBlock block = firstVisibleBlock();
  // This is the top of the first visible block in viewport coordinates. The margin shares that
  // vertical origin because it is placed at the top of contentsRect.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    const int number = block.blockNumber();
    // For example, block 4 is message 2 and block 5 is the empty line after it. Odd blocks are
    // skipped, as are blocks above the area being repainted.
    const auto message = static_cast<std::size_t>(number / 2);
    if (number % 2 == 0 && message < all.size() && top + height >= event->rect().top()) {
      const MessageMark& mark = all[message];
      // The mark takes the height of one text line, so a wrapped message shows it beside its first
      // line only.
      const QRect line(kMarginPad, top, margin->width() - 2 * kMarginPad, lineHeight);
      if (mark.record > 0)
        painter.drawText(QRect(line.left(), line.top(), recordWidth, line.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString("#%1").arg(mark.record));
      if (mark.timed)
        painter.drawText(line.adjusted(recordWidth + kMarginPad, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(MomentLabel(mark.moment, withDate_)));
    }
    block = block.next();
    top += height;
  }
}

int MessagesView::RecordAt(int y) const {
  const std::span<const MessageMark> all = marks ? marks() : std::span<const MessageMark>();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
    // Blocks run downward, so once a block starts below y no later block can hold it.
    if (rect.top() > y) break;
    if (y >= rect.bottom()) continue;
    const int number = block.blockNumber();
    const auto message = static_cast<std::size_t>(number / 2);
    // A y that falls on an odd spacer block, or past the last mark, gives 0.
    return number % 2 == 0 && message < all.size() ? all[message].record : 0;
  }
  return 0;
}

void MessagesView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect inner = contentsRect();
  // This keeps the margin as tall as the contents after the view is resized.
  margin_->setGeometry(inner.left(), inner.top(), marginWidth_, inner.height());
}

void MessagesView::UpdateMargin(const QRect& rect, int dy) {
  // A scroll moves the margin's pixels with the text. Otherwise only the band the text repainted
  // is repainted.
  if (dy != 0)
    margin_->scroll(0, dy);
  else
    margin_->update(0, rect.y(), margin_->width(), rect.height());
}

MessagesView::Found MessagesView::Find(const QString& text, bool backward) {
  const int revision = document()->revision();
  if (text.isEmpty()) {
    ClearFind();
    return {};
  }
  const bool sameText = text.compare(needle_, Qt::CaseInsensitive) == 0;
  if (!sameText || revision != searchedRevision_) {
    // The matches again. Typing on keeps the match where it is while it
    // still matches; more messages keep the one shown, and a step goes on from it.
    const int from = shown_ >= 0 && shown_ < static_cast<int>(matches_.size()) ? matches_[shown_] : -1;
    needle_ = text;
    searchedRevision_ = revision;
    matches_.clear();
    const QString all = document()->toPlainText();
    // The search steps on by one character, so overlapping matches are each found.
    for (qsizetype at = all.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
         at = all.indexOf(text, at + 1, Qt::CaseInsensitive))
      matches_.push_back(static_cast<int>(at));
    const int at =
        static_cast<int>(std::lower_bound(matches_.begin(), matches_.end(), std::max(from, 0)) - matches_.begin());
    const bool stays = sameText && at < static_cast<int>(matches_.size()) && matches_[at] == from;
    // shown_ is set one step behind, so that the step below lands right. Going forward with a new
    // text, at - 1 steps to at, which keeps the old match while it still matches. With the same
    // text, at steps to at + 1. Backward, at steps to at - 1. With no old match, forward reaches 0
    // and backward wraps to the last match.
    if (from < 0)
      shown_ = backward ? 0 : -1;
    else
      shown_ = backward || stays ? at : at - 1;
  }
  const int count = static_cast<int>(matches_.size());
  if (count == 0) {
    shown_ = -1;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
    setExtraSelections({});
    return {};
  }
  // The step wraps around. Adding count keeps the value non-negative: with shown_ 0 and count 3, a
  // backward step gives 2.
  shown_ = backward ? (shown_ - 1 + count) % count : (shown_ + 1) % count;
  QTextCursor cursor(document());
  // Offsets in the plain text are used directly as cursor positions.
  cursor.setPosition(matches_[static_cast<std::size_t>(shown_)]);
  cursor.setPosition(matches_[static_cast<std::size_t>(shown_)] + static_cast<int>(text.size()),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
  centerCursor();
  // The match stands out also while the find box has the focus.
  QTextEdit::ExtraSelection found;
  found.cursor = cursor;
  found.format.setBackground(kFoundBack);
  setExtraSelections({found});
  // The match number is one-based.
  return {shown_ + 1, count};
}

void MessagesView::ClearFind() {
  needle_.clear();
  matches_.clear();
  shown_ = -1;
  // Both the needle and the revision are reset, so the next Find always searches again.
  searchedRevision_ = -1;
  setExtraSelections({});
}

}  // namespace vantrel::ui
