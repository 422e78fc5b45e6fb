/*
 * Keeps the recent-files list as a QSettings array under one group, each element holding an
 * optional reader name under "format" and the batch's paths under "files".
 */
#include "ui/recent_files.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <optional>

#include "sources/recording_formats.h"

namespace vantrel::ui {
namespace {

constexpr const char* kGroup = "recentFiles";

}  // namespace

void ReadRecentFiles(QSettings& settings, RecentBatches& list) {
  std::vector<RecentBatch> kept;
  const int size = settings.beginReadArray(kGroup);
  for (int i = 0; i < size; ++i) {
    settings.setArrayIndex(i);
    // Without a format, each file's extension picks its reader.
    const bool byExtension = !settings.contains("format");
    const std::optional<SourceFormat> format = FormatNamed(settings.value("format").toString().toStdString());
    const QStringList files = settings.value("files").toStringList();
    // An entry is kept only with at least one file and either no "format" key or a name
    // FormatNamed knows.
    if ((!format && !byExtension) || files.isEmpty()) continue;
    RecentBatch batch{format, {}};
    for (const QString& file : files) batch.paths.push_back(QFile::encodeName(file).toStdString());
    kept.push_back(std::move(batch));
  }
  settings.endArray();
  // The array is newest first; adding from its back makes the first element the last one added.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) list.Add(std::move(*it));
}

void WriteRecentFiles(const RecentBatches& list, QSettings& settings) {
  // beginWriteArray does not erase elements past the new size, and a batch without a reader would
  // otherwise keep a stale "format" key at its index.
  settings.remove(kGroup);
  settings.beginWriteArray(kGroup, static_cast<int>(list.entries().size()));
  for (std::size_t i = 0; i < list.entries().size(); ++i) {
    const RecentBatch& batch = list.entries()[i];
    settings.setArrayIndex(static_cast<int>(i));
    if (batch.format) {
      const std::string_view name = FormatOf(*batch.format).name;
      settings.setValue("format", QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    QStringList files;
    for (const std::string& path : batch.paths) files << QFile::decodeName(path.c_str());
    settings.setValue("files", files);
  }
  settings.endArray();
}

}  // namespace vantrel::ui
