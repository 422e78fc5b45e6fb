// A chart's images and data: copied or saved from its context menu, and
// made for other callers (PNG, SVG, CSV of the rows in view).
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QSvgGenerator>
#include <filesystem>
#include <string_view>

#include "state/output_file.h"
#include "ui/chart_view.h"
#include "view/chart_csv.h"

namespace vantrel::ui {
namespace {

// Writes bytes whole or not at all; a message box says what failed.
void WriteWhole(QWidget* parent, const QString& path, const QByteArray& bytes) {
  vantrel::OutputFile out{std::filesystem::path(path.toStdString())};
  if (out.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) && out.Commit()) return;
  QMessageBox::warning(parent, QStringLiteral("Write Error"),
                       QStringLiteral("%1 could not be written: %2").arg(path, QString::fromStdString(out.error())));
}

}  // namespace

void ChartView::SaveImage() {
  QString filter;
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save image as"), QString(),
                                                    QStringLiteral("PNG image (*.png);;SVG image (*.svg)"), &filter);
  if (path.isEmpty()) return;
  const bool svg =
      path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ||
      (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) && filter.startsWith(QStringLiteral("SVG")));
  QByteArray bytes;
  if (svg) {
    bytes = SvgImage(width(), height());
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image().save(&buffer, "PNG");
  }
  WriteWhole(this, path, bytes);
}

template <class Draw>
auto ChartView::DrawnAsImage(const Draw& draw) {
  QCPAbstractItem* const pointerItems[] = {cursor_, readout_, marker_};
  bool visible[3];
  for (int i = 0; i < 3; ++i) {
    visible[i] = pointerItems[i]->visible();
    pointerItems[i]->setVisible(false);
  }
  QCPTextElement* title = nullptr;
  if (!shown_.caption.empty()) {
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(15);
    title = new QCPTextElement(this, QString::fromStdString(shown_.caption), font);
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, title);
  }
  auto drawn = draw();
  if (title) {
    plotLayout()->remove(title);
    plotLayout()->simplify();
  }
  for (int i = 0; i < 3; ++i) pointerItems[i]->setVisible(visible[i]);
  replot();  // the widget's own layout again
  return drawn;
}

QImage ChartView::Image(int width, int height) {
  return DrawnAsImage([&] { return toPixmap(width, height).toImage(); });
}

QByteArray ChartView::SvgImage(int width, int height) {
  return DrawnAsImage([&] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    QCPPainter painter(&generator);
    toPainter(&painter, width, height);
    painter.end();
    return bytes;
  });
}

void ChartView::SaveCsv() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save data as CSV"), QString(),
                                                    QStringLiteral("CSV file (*.csv)"));
  if (path.isEmpty()) return;
  WriteWhole(this, path, QByteArray::fromStdString(VisibleCsv()));
}

std::string ChartView::VisibleCsv() const {
  return vantrel::ChartCsvText(shown_, xAxis->range().lower, xAxis->range().upper,
                               [this](int series, double value) { return ValueText(series, value).toStdString(); });
}

}  // namespace vantrel::ui
