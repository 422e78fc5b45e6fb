#pragma once
// The pass quality report as data, the same for the window's Pass tab and
// `vantrel-decode --quality`: per file of the load, and for all of them when
// there are several, groups of items, each a count or a text with what it
// means and the first record it concerns. view/pass_quality.h computes it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// One of the things an item counts, where its detail names a few of them.
struct QualityEntry {
  std::string text;  // "record 12: type 8 missing"
  int record = 0;    // the record it concerns; 0 for none
  bool operator==(const QualityEntry&) const = default;
};

struct QualityItem {
  std::string key;                    // its name in JSON: "duplicates"
  std::string label;                  // "duplicates"
  std::optional<std::int64_t> count;  // a count; empty for an item that is a text (a time)
  std::string value;                  // the count as text, or the text
  std::string detail;                 // what lies behind it here: "the largest gap: 5 between ..."
  std::string hint;                   // what it counts: "valid EPS or valid PA not 1"
  int record = 0;                     // the first record concerned; 0 for none
  // Where the detail names the first few and counts the rest ("; and 52
  // more"): every one of them, and where the count's "and" begins in detail.
  std::vector<QualityEntry> whole;
  std::size_t moreAt = 0;  // 0: the detail names all
  bool operator==(const QualityItem&) const = default;
};

struct QualityGroup {
  std::string key;    // "frames"
  std::string title;  // "FRAMES"
  std::vector<QualityItem> items;
  bool operator==(const QualityGroup&) const = default;
};

// One file, or all files of the load.
struct QualityScope {
  std::string name;  // the file's name, or "all N files"
  std::string path;  // the file's path; empty for all files
  std::vector<QualityGroup> groups;
  bool operator==(const QualityScope&) const = default;
};

struct PassQualityReport {
  std::vector<QualityScope> scopes;  // the files in load order, then all of them when there are several
  std::string note;                  // why there is no report: nothing loaded, raw values shown
  bool operator==(const PassQualityReport&) const = default;
};

}  // namespace vantrel
