#include "cli/quality_output.h"

#include <string>
#include <string_view>

namespace vantrel::cli {
namespace {

// Width of the item names in the text, so that the values line up.
constexpr std::size_t kLabelWidth = 32;
constexpr std::size_t kCountWidth = 7;

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes (UTF-8 paths) as they are.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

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

// {"file": ..., "path": ..., "frames": {"read": {"count": 240, "record": 1}, ...}, ...}
std::string JsonLine(const QualityScope& scope) {
  std::string line = "{\"file\": ";
  AppendJsonString(line, scope.name);
  line += ", \"path\": ";
  if (scope.path.empty())
    line += "null";
  else
    AppendJsonString(line, scope.path);
  for (const QualityGroup& group : scope.groups) {
    line += ", ";
    AppendJsonString(line, group.key);
    line += ": {";
    for (std::size_t i = 0; i < group.items.size(); ++i) {
      const QualityItem& item = group.items[i];
      if (i > 0) line += ", ";
      AppendJsonString(line, item.key);
      if (item.count) {
        line += ": {\"count\": " + std::to_string(*item.count);
      } else {
        line += ": {\"value\": ";
        AppendJsonString(line, item.value);
      }
      if (item.record > 0) line += ", \"record\": " + std::to_string(item.record);
      if (!item.detail.empty()) {
        line += ", \"detail\": ";
        AppendJsonString(line, item.detail);
      }
      line += '}';
    }
    line += '}';
  }
  return line + "}\n";
}

}  // namespace

void WriteQuality(std::FILE* out, const PassQualityReport& report, bool json) {
  std::string text;
  if (!json && !report.note.empty()) text = report.note + '\n';
  for (std::size_t i = 0; i < report.scopes.size(); ++i) {
    if (json) {
      text += JsonLine(report.scopes[i]);
    } else {
      if (i > 0) text += '\n';
      text += TextBlock(report.scopes[i]);
    }
  }
  if (json && !report.note.empty()) {
    text = "{\"note\": ";
    AppendJsonString(text, report.note);
    text += "}\n";
  }
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace vantrel::cli
