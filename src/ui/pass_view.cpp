#include "ui/pass_view.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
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
// A group of more items than this lays them out in two columns.
constexpr int kRowsPerColumn = 8;
// The share of the tab's width of each group: those whose items say more
// get more room.
int Stretch(const std::string& group) { return group == "frames" || group == "skipped" ? 2 : 3; }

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
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, event->size().width()));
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

void PassQualityView::Show(const QualityScope* scope, const std::string& note) {
  for (QWidget* frame : frames_) delete frame;
  frames_.clear();
  note_->setText(Text(note));
  note_->setVisible(!note.empty());
  if (!scope) return;
  for (std::size_t g = 0; g < scope->groups.size(); ++g) {
    const QualityGroup& group = scope->groups[g];
    auto* frame = new CaptionedFrame(Text(group.title), BoldFont(11), kCaptionGrey, this);
    frame->setObjectName(Text("passGroup_" + group.key));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(kMargin, kSpacing, kMargin, kSpacing);
    grid->setHorizontalSpacing(kMargin);
    grid->setVerticalSpacing(0);
    const int rowHeight = QFontMetrics(BodyFont()).height() + 4;
    const int columns = group.items.size() > kRowsPerColumn ? 2 : 1;
    const int rows = std::max(1, static_cast<int>((group.items.size() + columns - 1) / columns));
    if (group.items.empty()) {
      QLabel* nothing = MakeLabel(frame, "passNothing");
      nothing->setText("nothing");
      grid->addWidget(nothing, 0, 0);
    }
    for (std::size_t i = 0; i < group.items.size(); ++i) {
      const QualityItem& item = group.items[i];
      const int row = static_cast<int>(i) % rows, column = 3 * (static_cast<int>(i) / rows);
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

      auto* detail = new ShortenedLabel(Text(item.detail), frame);
      detail->setObjectName("passDetail" + name);
      detail->setToolTip(tip);
      QPalette palette = detail->palette();
      palette.setColor(QPalette::WindowText, kDetailGrey);
      detail->setPalette(palette);
      grid->addWidget(detail, row, column + 2);
      grid->setColumnStretch(column + 2, 1);
    }
    grid->setRowStretch(rows, 1);
    groups_->addWidget(frame, Stretch(group.key));
    frames_.push_back(frame);
  }
}

}  // namespace vantrel::ui
