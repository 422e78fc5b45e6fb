#include "ui/pass_view.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <algorithm>

#include "ui/captioned_frame.h"
#include "ui/controls.h"

namespace vantrel::ui {
namespace {

const QColor kCaptionGrey(128, 128, 128);
const QColor kDetailGrey(96, 96, 96);
constexpr int kMargin = 6;
constexpr int kSpacing = 4;
// A group of more rows than this lays them out in two columns.
constexpr int kRowsPerColumn = 10;
// What lies behind an item stands under it, this far in.
constexpr int kDetailIndent = 12;
// The share of the tab's width of each group: those whose items say more
// get more room.
int Stretch(const std::string& group) { return group == "records" || group == "sets" ? 3 : 2; }

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A label that shows its text cut short with an ellipsis where its room is
// too small; the whole text is its tool tip.
class ShortenedLabel : public QLabel {
 public:
  ShortenedLabel(const QString& text, QWidget* parent) : QLabel(parent), full_(text) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
    setText(full_);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    const int room = event->size().width() - std::max(indent(), 0) - 2 * margin();
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, room));
  }

 private:
  QString full_;
};

}  // namespace

PassQualityView::PassQualityView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  note_ = MakeLabel(this, "passNote");
  note_->setWordWrap(true);
  layout->addWidget(note_);
  groups_ = new QHBoxLayout;
  groups_->setSpacing(kMargin);
  layout->addLayout(groups_, 1);
}

// A group's rows: an item's name and value, and under them what lies behind
// it, indented, where the report says; more rows than fit one column go on
// in a second one beside it.
void PassQualityView::Show(const QualityScope* scope, const std::string& note) {
  // Deleted once control is back in the event loop: a link of one of them
  // may be the caller.
  for (QWidget* frame : frames_) {
    groups_->removeWidget(frame);
    frame->hide();
    frame->deleteLater();
  }
  frames_.clear();
  note_->setText(Text(note));
  note_->setVisible(!note.empty());
  if (!scope) return;
  const int rowHeight = QFontMetrics(BodyFont()).height() + 4;
  for (std::size_t g = 0; g < scope->groups.size(); ++g) {
    const QualityGroup& group = scope->groups[g];
    auto* frame = new CaptionedFrame(Text(group.title), BoldFont(11), kCaptionGrey, this);
    frame->setObjectName(Text("passGroup_" + group.key));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(kMargin, kSpacing, kMargin, kSpacing);
    grid->setHorizontalSpacing(kMargin);
    grid->setVerticalSpacing(0);
    if (group.items.empty()) {
      QLabel* nothing = MakeLabel(frame, "passNothing");
      nothing->setText("nothing");
      grid->addWidget(nothing, 0, 0);
    }
    int rows = 0;
    for (const QualityItem& item : group.items) rows += item.detail.empty() ? 1 : 2;
    const int perColumn = rows > kRowsPerColumn ? (rows + 1) / 2 : std::max(rows, 1);
    int row = 0, column = 0;
    for (std::size_t i = 0; i < group.items.size(); ++i) {
      const QualityItem& item = group.items[i];
      const int height = item.detail.empty() ? 1 : 2;
      if (row > 0 && row + height > perColumn && column == 0) {
        row = 0;
        column = 3;
      }
      const QString name = QString("_%1_%2").arg(g).arg(i);
      QString tip = Text(item.hint);
      if (!item.detail.empty()) tip += (tip.isEmpty() ? "" : "\n") + Text(item.detail);
      if (item.record > 0) tip += "\nA click shows record " + QString::number(item.record) + ".";

      QLabel* label = MakeLabel(frame, "passLabel" + name);
      label->setText(Text(item.label));
      label->setToolTip(tip);
      label->setMinimumHeight(rowHeight);
      grid->addWidget(label, row, column);

      QLabel* value = MakeLabel(frame, "passValue" + name, Qt::AlignRight | Qt::AlignVCenter);
      value->setToolTip(tip);
      if (item.record > 0) {
        value->setText("<a href=\"" + name + "\">" + Text(item.value).toHtmlEscaped() + "</a>");
        value->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        QObject::connect(value, &QLabel::linkActivated, [this, g, i] {
          if (itemClicked) itemClicked(static_cast<int>(g), static_cast<int>(i));
        });
      } else {
        value->setTextFormat(Qt::PlainText);
        value->setText(Text(item.value));
      }
      grid->addWidget(value, row, column + 1);
      grid->setColumnStretch(column + 2, 1);

      if (!item.detail.empty()) {
        // The named part is shortened to its room; the count of the rest
        // stays whole beside it and opens the whole list.
        const bool more = item.moreAt > 0 && !item.whole.empty();
        auto* detail = new ShortenedLabel(Text(more ? item.detail.substr(0, item.moreAt) : item.detail), frame);
        detail->setObjectName("passDetail" + name);
        detail->setToolTip(tip);
        detail->setIndent(kDetailIndent);
        detail->setMinimumHeight(rowHeight);
        QPalette palette = detail->palette();
        palette.setColor(QPalette::WindowText, kDetailGrey);
        detail->setPalette(palette);
        if (!more) {
          grid->addWidget(detail, row + 1, column, 1, 3);
        } else {
          auto* line = new QHBoxLayout;
          line->setSpacing(0);
          line->addWidget(detail, 1);
          QLabel* rest = MakeLabel(frame, "passMore" + name);
          rest->setText("<a href=\"more\">" + Text(item.detail.substr(item.moreAt)).toHtmlEscaped() + "</a>");
          rest->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
          rest->setToolTip(QString("the whole list: all %1").arg(item.whole.size()));
          QObject::connect(rest, &QLabel::linkActivated, [this, item] { ShowWholeList(item); });
          line->addWidget(rest);
          grid->addLayout(line, row + 1, column, 1, 3);
        }
      }
      row += height;
    }
    grid->setRowStretch(perColumn, 1);
    groups_->addWidget(frame, Stretch(group.key));
    frames_.push_back(frame);
  }
}

void PassQualityView::ShowWholeList(const QualityItem& item) {
  if (wholeList_) {
    wholeList_->close();
    wholeList_->deleteLater();
  }
  // A window beside the main one, so that the records it leads to can be looked at.
  wholeList_ = new QDialog(window());
  wholeList_->setObjectName("passWholeList");
  wholeList_->setAttribute(Qt::WA_DeleteOnClose, false);
  wholeList_->setWindowTitle(Text(item.label) + ": all " + QString::number(item.whole.size()));
  auto* layout = new QVBoxLayout(wholeList_);
  QLabel* hint = MakeLabel(wholeList_, "passWholeHint");
  QString what = Text(item.hint);
  if (!what.isEmpty()) what = what.front().toUpper() + what.mid(1) + ".\n";
  hint->setText(what + "A double click (or Enter) on one shows its record.");
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* list = new QListWidget(wholeList_);
  list->setObjectName("passWholeEntries");
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const QualityEntry& entry : item.whole) {
    auto* row = new QListWidgetItem(Text(entry.text), list);
    row->setData(Qt::UserRole, entry.record);
  }
  layout->addWidget(list, 1);
  QObject::connect(list, &QListWidget::itemActivated, [this](QListWidgetItem* row) {
    const int record = row->data(Qt::UserRole).toInt();
    if (record > 0 && recordChosen) recordChosen(record);
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, wholeList_);
  QObject::connect(buttons, &QDialogButtonBox::rejected, wholeList_, &QDialog::close);
  layout->addWidget(buttons);
  wholeList_->resize(QFontMetrics(list->font()).horizontalAdvance(QString(48, 'x')), 420);
  wholeList_->show();
  wholeList_->raise();
}

}  // namespace vantrel::ui
