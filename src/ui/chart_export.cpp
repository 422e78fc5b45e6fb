// A chart's images and data: copied or saved from its context menu, and
// made for other callers (PNG, SVG, CSV of the rows in view).
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <filesystem>
#include <string_view>

#include "export/chart_file_name.h"
#include "state/output_file.h"
#include "ui/chart_view.h"
#include "view/chart_csv.h"

namespace vantrel::ui {
namespace {

// Writes bytes whole or not at all; a message box says what failed.
void WriteWhole(QWidget* parent, const QString& path, const QByteArray& bytes) {
  // Commit runs only when Write succeeded, and either failure falls through to the warning, whose
  // detail comes from out.error().
  vantrel::OutputFile out{std::filesystem::path(path.toStdString())};
  if (out.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) && out.Commit()) return;
  QMessageBox::warning(parent, QStringLiteral("Write Error"),
                       QStringLiteral("%1 could not be written: %2").arg(path, QString::fromStdString(out.error())));
}

}  // namespace

const QString ChartView::kImageFilters = QStringLiteral("PNG image (*.png);;SVG image (*.svg)");
const QString ChartView::kCsvFilters = QStringLiteral("CSV file (*.csv)");

std::optional<std::pair<QString, QString>> ChartView::AskSaveFile(QWidget* parent, const QString& title,
                                                                  const QString& filters, const QString& suggested) {
  // Returns the chosen path with the name filter selected when it was chosen, or nullopt when the
  // dialog is cancelled or selects no file.
  QFileDialog dialog(parent, title, suggested, filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets that of the filter chosen.
  auto suffixOf = [](const QString& filter) {
    // The first "(*.ext" in the string gives the suffix without its dot, so kImageFilters starts
    // out with "png", its first filter.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(\(\*\.(\w+))")).match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
  };
  dialog.setDefaultSuffix(suffixOf(filters));
  // Switching to the SVG filter changes the default suffix to "svg" while the dialog is open.
  QObject::connect(&dialog, &QFileDialog::filterSelected,
                   [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return std::pair{dialog.selectedFiles().front(), dialog.selectedNameFilter()};
}

std::optional<QString> ChartView::ChooseFile(const QString& title, const QString& filters, const QString& extension) {
  // suggestFile is an optional hook; without it the suggested name comes from the chart's caption
  // and the default extension.
  const QString suggested =
      suggestFile ? suggestFile(extension)
                  : QString::fromStdString(vantrel::ChartFileName({}, shown_.caption, extension.toStdString()));
  const std::optional<std::pair<QString, QString>> chosen = saveDialog(title, filters, suggested);
  // An accepted dialog with an empty path is treated like a cancel.
  if (!chosen || chosen->first.isEmpty()) return std::nullopt;
  // "PNG image (*.png)": the filter's extension, added to a name typed without one.
  const QRegularExpressionMatch named = QRegularExpression(QStringLiteral(R"(\(\*(\.\w+))")).match(chosen->second);
  // Every extension in the whole filter list, e.g. ".png" and ".svg", is passed to
  // WithChosenExtension as a known one.
  std::vector<std::string> known;
  for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral(R"(\*(\.\w+))")).globalMatch(filters))
    known.push_back(m.captured(1).toStdString());
  // These views point into known's strings, so known must outlive the call below.
  const std::vector<std::string_view> extensions(known.begin(), known.end());
  const std::string path = vantrel::WithChosenExtension(
      QFile::encodeName(chosen->first).toStdString(),
      named.hasMatch() ? named.captured(1).toStdString() : extension.toStdString(), extensions);
  return QFile::decodeName(path.c_str());
}

void ChartView::Save(const QString& path, const QByteArray& bytes) {
  // A saveFile hook replaces the disk write entirely, and no warning is shown from here.
  if (saveFile) return saveFile(path, bytes);
  WriteWhole(this, path, bytes);
}

void ChartView::SaveImage() {
  const std::optional<QString> path =
      ChooseFile(QStringLiteral("Save image as"), kImageFilters, QStringLiteral(".png"));
  if (!path) return;
  QByteArray bytes;
  // The format follows the final extension, in any case; every other name is written as PNG.
  if (path->endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    bytes = SvgImage(width(), height());
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image().save(&buffer, "PNG");
  }
  Save(*path, bytes);
}

void ChartView::CopyImage() {
  QApplication::clipboard()->setImage(Image());
  // copied is an optional hook, called only after the clipboard holds the content.
  if (copied) copied(vantrel::ChartCopy::Image);
}

void ChartView::CopyData() {
  QApplication::clipboard()->setText(QString::fromStdString(VisibleCsv()));
  if (copied) copied(vantrel::ChartCopy::Rows);
}

template <class Draw>
auto ChartView::DrawnAsImage(const Draw& draw) {
  // The cursor, readout and marker are hidden for the export and then set back to their earlier
  // visibility, so no pointer state shows in the image.
  QCPAbstractItem* const pointerItems[] = {cursor_, readout_, marker_};
  bool visible[3];
  for (int i = 0; i < 3; ++i) {
    visible[i] = pointerItems[i]->visible();
    pointerItems[i]->setVisible(false);
  }
  QCPTextElement* title = nullptr;
  // A caption becomes a bold 15-pixel title in a new top layout row for the export only; remove()
  // deletes that element and simplify() drops the emptied row again.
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
    // Size and view box match, so one SVG unit is one pixel of the requested size.
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    QCPPainter painter(&generator);
    toPainter(&painter, width, height);
    // Ending the painter finishes the SVG document into bytes before they are returned.
    painter.end();
    return bytes;
  });
}

void ChartView::SaveCsv() {
  const std::optional<QString> path =
      ChooseFile(QStringLiteral("Save data as CSV"), kCsvFilters, QStringLiteral(".csv"));
  if (!path) return;
  // The saved CSV holds the same rows as the text that CopyData puts on the clipboard.
  Save(*path, QByteArray::fromStdString(VisibleCsv()));
}

std::string ChartView::VisibleCsv() const {
  // Only rows within the x axis's current range are written, with values formatted by ValueText as
  // in the readout.
  return vantrel::ChartCsvText(shown_, xAxis->range().lower, xAxis->range().upper,
                               [this](int series, double value) { return ValueText(series, value).toStdString(); });
}

}  // namespace vantrel::ui
