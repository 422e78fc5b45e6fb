#include "ui/controls.h"

#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "ui/chart_view.h"

namespace vantrel::ui {
namespace {

class SelectorScrollBar : public QScrollBar {
 public:
  explicit SelectorScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

 protected:
  // QScrollBar alone moves a horizontal bar forward on Left; here Left goes back.
  void keyPressEvent(QKeyEvent* event) override {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
      case Qt::Key_Right:
      case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
      case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
      case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
      case Qt::Key_Home:
        action = SliderToMinimum;
        break;
      case Qt::Key_End:
        action = SliderToMaximum;
        break;
      default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
    event->accept();
  }
};

// A folder of a text: from the first slash of a path to its last one.
struct FolderSpan {
  qsizetype begin, length;
};

std::vector<FolderSpan> FolderSpans(const QString& text) {
  std::vector<qsizetype> starts;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == '/' && (i == 0 || text[i - 1].isSpace())) starts.push_back(i);
  std::vector<FolderSpan> spans;
  for (std::size_t p = 0; p < starts.size(); ++p) {
    const qsizetype end = p + 1 < starts.size() ? starts[p + 1] : text.size();
    const qsizetype last = text.lastIndexOf('/', end - 1);
    if (last > starts[p]) spans.push_back({starts[p], last - starts[p] + 1});
  }
  return spans;
}

// The text with every folder longer than keep characters cut to its first
// and last characters (keep of them in all) around an ellipsis.
QString WithFoldersCut(const QString& text, const std::vector<FolderSpan>& spans, qsizetype keep) {
  QString out;
  qsizetype at = 0;
  for (const FolderSpan& span : spans) {
    out += text.mid(at, span.begin - at);
    const QString folder = text.mid(span.begin, span.length);
    if (folder.size() <= keep)
      out += folder;
    else
      out += folder.left(keep - keep / 2) + QChar(0x2026) + folder.right(keep / 2);
    at = span.begin + span.length;
  }
  return out + text.mid(at);
}

}  // namespace

QFont BodyFont() {
  QFont font("DejaVu Sans Condensed");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QFont BoldFont(int pixelSize) {
  QFont font = BodyFont();
  font.setPixelSize(pixelSize);
  font.setBold(true);
  return font;
}

QFont MessageFont() {
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);  // 9.75 points at 96 dpi
  return font;
}

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QLabel* MakeLabel(QWidget* parent, const QString& name, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(align);
  return label;
}

QScrollBar* MakeScrollBar(QWidget* parent, const char* name) {
  auto* bar = new SelectorScrollBar(parent);
  bar->setObjectName(name);
  bar->setRange(1, 1);
  bar->setValue(1);
  bar->setPageStep(1);
  return bar;
}

QLineEdit* MakeBorderlessBox(QWidget* parent, const char* name, Qt::Alignment align) {
  auto* box = new QLineEdit(parent);
  SetUpBorderlessBox(box, name, align);
  return box;
}

void SetUpBorderlessBox(QLineEdit* box, const char* name, Qt::Alignment align) {
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFrame(false);
  box->setAlignment(align);
  box->setFocusPolicy(Qt::ClickFocus);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, ToQColor(kWindowGrey));
  box->setPalette(palette);
}

ChartView* MakeChart(QWidget* parent, const char* name) {
  auto* chart = new ChartView(parent);
  chart->setObjectName(name);
  chart->setToolTip("graphical value");
  return chart;
}

QString ElideFolders(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  const std::vector<FolderSpan> spans = FolderSpans(text);
  qsizetype longest = 0;
  for (const FolderSpan& span : spans) longest = std::max(longest, span.length);
  // The most characters of each folder that still fit; a folder keeps at
  // least its first and last slash.
  constexpr qsizetype kShortest = 2;
  qsizetype low = kShortest, high = longest;
  if (high <= low) return text;
  while (low < high) {
    const qsizetype keep = (low + high + 1) / 2;
    if (metrics.horizontalAdvance(WithFoldersCut(text, spans, keep)) <= width)
      low = keep;
    else
      high = keep - 1;
  }
  return WithFoldersCut(text, spans, low);
}

StatusLine::StatusLine(QWidget* parent) : QLineEdit(parent) {}

void StatusLine::SetFullText(const QString& text) {
  full_ = text;
  setToolTip(text);
  Fit();
}

int StatusLine::textRoom() const {
  const QMargins margins = textMargins();
  // QLineEdit keeps two pixels free on each side of its text.
  return contentsRect().width() - margins.left() - margins.right() - 4;
}

void StatusLine::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  Fit();
}

void StatusLine::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  Fit();
}

void StatusLine::Fit() {
  // A box not on screen has no width of its own yet: it keeps the whole text
  // until it is shown.
  setText(isVisible() ? ElideFolders(full_, fontMetrics(), textRoom()) : full_);
  setCursorPosition(0);
}

}  // namespace vantrel::ui
