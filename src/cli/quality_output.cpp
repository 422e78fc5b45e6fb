#include "cli/quality_output.h"

#include <string>
#include <string_view>

#include "cli/json_writer.h"

namespace vantrel::cli {
namespace {

// Width of the item names in the text, so that the values line up.
constexpr std::size_t kLabelWidth = 32;
constexpr std::size_t kCountWidth = 7;

// "    duplicates                    3  first: record 17": the name, the
// value, and what lies behind it where the report says.
std::string TextLine(const QualityItem& item) {
  std::string line = "    " + item.label;
  line.append(line.size() < kLabelWidth ? kLabelWidth - line.size() : 1, ' ');
  if (item.count) line.append(item.value.size() < kCountWidth ? kCountWidth - item.value.size() : 0, ' ');
  line += item.value;
  if (!item.detail.empty() && item.count != 0) line += "  " + item.detail;
  return line;
}

std::string TextBlock(const QualityScope& scope) {
  std::string text = scope.path.empty() ? scope.name : scope.path;
  text += '\n';
  for (const QualityGroup& group : scope.groups) {
    text += "  " + group.title + '\n';
    if (group.items.empty()) text += "    nothing\n";
    for (const QualityItem& item : group.items) text += TextLine(item) + '\n';
  }
  return text;
}

}  // namespace

void WriteQuality(std::FILE* out, const PassQualityReport& report, bool json) {
  if (json) {
    JsonLinesWriter lines(out);
    if (!report.note.empty()) return lines.Note(report.note);
    for (const QualityScope& scope : report.scopes) lines.Quality(scope);
    return;
  }
  std::string text;
  if (!report.note.empty()) text = report.note + '\n';
  for (std::size_t i = 0; i < report.scopes.size(); ++i) {
    if (i > 0) text += '\n';
    text += TextBlock(report.scopes[i]);
  }
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace vantrel::cli
