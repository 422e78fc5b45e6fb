// The words of the pass quality report: every label, hint and detail of its
// items, made of the counts of pass_quality.cpp.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "view/chart_time.h"
#include "view/pass_quality.h"
#include "view/pass_quality_counts.h"

namespace vantrel {
namespace {

using namespace pass_quality;

// What the report says of each reason a reader passed over or read in part.
struct SkipText {
  // key identifies the item, label is shown, and hint explains it.
  std::string_view key, label, hint;
};
// Indexed by skip reason: SkipsGroup pairs skips[r] with kSkipTexts[r], so the order must match
// the reasons' numbering.
constexpr std::array<SkipText, kSkipReasonCount> kSkipTexts = {{
    {"header_lines", "header lines", "a decoder log's first line names its fields"},
    {"status_lines", "status lines", "log lines that say STATUS instead of a satellite"},
    {"empty_lines", "empty lines", "lines of blanks only"},
    {"other_lines", "lines of no frame", "log lines without the first satellite's name: another satellite's, or none"},
    {"short_lines", "short lines", "SatNOGS lines shorter than a frame's 512 hexadecimal digits"},
    {"second_satellite_frames", "second-satellite frames", "decoded only as raw values (Raw > Show Raw Values)"},
    {"other_header_frames", "frames of no satellite", "frames whose header names neither satellite"},
    {"trailing_bytes", "bytes after the last frame", "the file ends in a piece shorter than a frame (256 bytes)"},
    {"store_full", "frames over the store's limit", "the store was full: their records were not kept"},
    {"lines_without_payload", "lines without payload", "read in part: the line ends before its payload field"},
    {"bad_numbers", "lines with a bad number", "read in part: a value field held no number and was read as 0"},
    {"bad_hex", "lines with bad hex", "read in part: characters other than hexadecimal digits were read as 0"},
}};
// With fewer initializers, the remaining entries would be value-initialised with empty keys. This
// check rejects that at compile time.
static_assert(std::ranges::none_of(kSkipTexts, [](const SkipText& t) { return t.key.empty(); }),
              "every reason has its texts");

// value is always the count as text. detail and record are kept only for a count above 0. Callers
// can therefore build "first: record N" unconditionally, and a zero count links nowhere and shows
// no detail.
QualityItem Count(std::string_view key, std::string_view label, std::int64_t count, int record,
                  std::string_view hint = {}, std::string detail = {}) {
  QualityItem item;
  item.key = key;
  item.label = label;
  item.count = count;
  item.value = std::to_string(count);
  if (count > 0) {
    item.detail = std::move(detail);
    item.record = record;
  }
  item.hint = hint;
  return item;
}

// Unpacks a CountAt into the count and its first record.
QualityItem Count(std::string_view key, std::string_view label, const CountAt& counted, std::string_view hint = {},
                  std::string detail = {}) {
  return Count(key, label, counted.count, counted.record, hint, std::move(detail));
}

// Unlike Count, the record is kept whatever the value.
QualityItem Text(std::string_view key, std::string_view label, std::string value, int record,
                 std::string_view hint = {}) {
  QualityItem item;
  item.key = key;
  item.label = label;
  item.value = std::move(value);
  item.hint = hint;
  item.record = record;
  return item;
}

std::string RecordText(int record) { return "record " + std::to_string(record); }

// Only the duplicates item carries a detail, naming the first repeated record.
QualityGroup FramesGroup(const FrameCounts& frames) {
  return {"frames",
          "FRAMES",
          {Count("read", "frames read", frames.read, "frames, or frame lines of a log"),
           Count("wod_chunks", "WOD chunks", frames.wodChunks, "first-satellite frames of types 0-11"),
           Count("hrd_chunks", "HRD chunks", frames.hrdChunks, "first-satellite frames of types 12, 16 and 20"),
           Count("fitter_messages", "fitter messages", frames.fitterMessages, "first-satellite frames FM1-FM8"),
           Count("other_types", "other types", frames.otherTypes, "first-satellite frames of any other type"),
           Count("second_satellite", "second satellite", frames.secondSatellite, "frames of the second satellite"),
           Count("other_header", "other header", frames.otherHeader, "frames whose header names neither satellite"),
           Count("duplicates", "duplicates", frames.duplicates,
                 "the same 256 bytes again, or a log line the same from its second field on",
                 "first: " + RecordText(frames.duplicates.record))}};
}

QualityGroup RecordsGroup(const RecordCounts& records) {
  QualityGroup group{"records",
                     "RECORDS",
                     {Count("records", "records", records.records, "frames decoded into the store"),
                      Count("valid", "valid", records.valid, "valid EPS and valid PA both 1: the lamp is green"),
                      Count("invalid", "invalid", records.invalid, "valid EPS or valid PA not 1: the lamp is red",
                            "first: " + RecordText(records.invalid.record))}};
  // Each detail is left empty when its pair is absent. It is then dropped anyway, because the
  // matching count is 0.
  std::string gapDetail, resetDetail;
  if (records.largestGap) {
    const auto& [before, after] = *records.largestGap;
    // The skipped count is after - before - 1. Sequences 100 then 104 give "largest: 3 between
    // records … (sequence 100, 104)".
    gapDetail = "largest: " + std::to_string(after.sequence - before.sequence - 1) + " between records " +
                std::to_string(before.record) + " and " + std::to_string(after.record) + " (sequence " +
                std::to_string(before.sequence) + ", " + std::to_string(after.sequence) + ")";
  }
  if (records.firstReset) {
    const auto& [before, after] = *records.firstReset;
    resetDetail = "reboot count " + std::to_string(before.reboot) + " to " + std::to_string(after.reboot) + " at " +
                  RecordText(after.record) + " (sequence " + std::to_string(after.sequence) + ")";
  }
  group.items.push_back(Count("sequence_gaps", "sequence gaps", records.sequenceGaps,
                              "sequence numbers skipped within a reboot count; duplicates and lines read in part "
                              "are left out",
                              gapDetail));
  // This item reuses the first gap's record, so a click leads to the record after the first gap.
  group.items.push_back(Count("frames_missing", "frames missing", records.framesMissing, records.sequenceGaps.record,
                              "sequence numbers that no frame carries; a click shows the record after the first gap"));
  group.items.push_back(
      Count("resets", "resets", records.resets, "the reboot count rose: its sequence starts again", resetDetail));
  // inSeveralFiles is only set for a scope of several files, so single-file scopes lack this item.
  if (records.inSeveralFiles)
    group.items.push_back(
        Count("in_several_files", "in several files", *records.inSeveralFiles,
              "frames received more than once: the same reboot count and sequence number in more than one file "
              "of the load (two receivers, or a pass loaded from its log and its SatNOGS export); lines read in "
              "part are left out",
              "first: " + RecordText(records.inSeveralFiles->record)));
  return group;
}

QualityGroup TimeGroup(const TimeCounts& time) {
  QualityGroup group{"time", "TIME", {}};
  // Without any timed record, the group holds a single "none" item linked to no record.
  if (!time.timed) {
    group.items.push_back(Text("times", "times", "none", 0, "the records carry no time (binary frames)"));
    return group;
  }
  std::string gapDetail;
  if (time.largestGap) {
    const TimeCounts::Gap& gap = *time.largestGap;
    // The gap is shown as a duration plus the two moments, both formatted by MomentLabel with
    // false.
    gapDetail = "largest: " + DurationText(gap.after - gap.before) + " between records " +
                std::to_string(gap.beforeRecord) + " and " + std::to_string(gap.afterRecord) + " (" +
                MomentLabel(gap.before, false) + ", " + MomentLabel(gap.after, false) + ")";
  }
  // The span is anchored at the earliest record.
  group.items = {
      Text("first", "first", MomentLabel(time.first, true), time.firstRecord, "the earliest record's time (UTC)"),
      Text("last", "last", MomentLabel(time.last, true), time.lastRecord, "the latest record's time (UTC)"),
      Text("span", "span", DurationText(time.last - time.first), time.firstRecord, "from the first to the last"),
      Count("reception_gaps", "reception gaps", time.receptionGaps,
            "times further apart than three times the usual spacing, where the chart's line breaks", gapDetail),
      Count("untimed", "records without time", time.untimed, "their line's date or time could not be read",
            "first: " + RecordText(time.untimed.record))};
  return group;
}

// "types 0-4, 7", "type 8": the frame types of the chunks missing from mask.
std::string MissingTypes(const OrbitSetKind& kind, std::uint32_t mask) {
  // Walks the chunk indices, skipping those whose bit is set in mask. It joins consecutive missing
  // indices into a range only while their frame types also rise by one. With chunkTypes {12, 16,
  // 20} and mask 0b001, 16 and 20 are missing but not adjacent types, giving "types 16, 20".
  std::string text;
  int missing = 0;
  const int chunks = static_cast<int>(kind.chunkTypes.size());
  for (int i = 0; i < chunks;) {
    if (mask >> i & 1) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 < chunks && !(mask >> (j + 1) & 1) && kind.chunkTypes[j + 1] == kind.chunkTypes[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    missing += j - i + 1;
    text += std::to_string(kind.chunkTypes[i]);
    if (j > i) text.append("-").append(std::to_string(kind.chunkTypes[j]));
    i = j + 1;
  }
  // "type" or "types" depends on the number of missing chunks, not ranges: "types 0-4" is five.
  return (missing == 1 ? "type " : "types ") + text;
}

void AddSetItems(const SetCounts& sets, QualityGroup& group) {
  const OrbitSetKind& kind = *sets.kind;
  // ", not stored" marks a set whose completing chunk never came.
  const auto setText = [&kind](const IncompleteSet& set) {
    return RecordText(set.record) + ": " + MissingTypes(kind, set.received) + " missing" +
           (set.stored ? "" : ", not stored");
  };
  std::string named;
  for (const IncompleteSet& set : sets.named) named += (named.empty() ? "" : "; ") + setText(set);
  std::size_t moreAt = 0;
  // Beyond kNamedSets, the tail "and N more" is appended. With 5 incomplete sets and kNamedSets 3,
  // it reads "and 2 more". moreAt is the offset where that tail begins.
  if (static_cast<std::size_t>(sets.incomplete.count) > kNamedSets) {
    named += "; ";
    moreAt = named.size();
    named += "and " + std::to_string(sets.incomplete.count - static_cast<std::int64_t>(kNamedSets)) + " more";
  }
  const std::string name(kind.name);
  group.items.push_back(
      Count(std::string(kind.key) + "_complete", name + " complete", sets.complete, "sets of which every chunk came"));
  group.items.push_back(Count(std::string(kind.key) + "_incomplete", name + " incomplete", sets.incomplete,
                              "sets with chunks missing (by frame type), at the record of their last chunk; a set "
                              "without its last chunk is not stored",
                              named));
  // The full list is only filled when the detail was cut short.
  if (moreAt == 0) return;
  QualityItem& incomplete = group.items.back();
  incomplete.moreAt = moreAt;
  incomplete.whole.reserve(sets.all.size());
  // Each entry of whole keeps its own record, so every incomplete set stays clickable.
  for (const IncompleteSet& set : sets.all) incomplete.whole.push_back({setText(set), set.record});
}

// Reasons with a zero count are left out, so the group may have no items.
QualityGroup SkipsGroup(const std::array<CountAt, kSkipReasonCount>& skips) {
  QualityGroup group{"skipped", "SKIPPED", {}};
  for (std::size_t r = 0; r < kSkipTexts.size(); ++r) {
    if (skips[r].count == 0) continue;
    group.items.push_back(Count(kSkipTexts[r].key, kSkipTexts[r].label, skips[r], kSkipTexts[r].hint));
  }
  return group;
}

// A scope's title is "all N files" for the load, else the file's name. Its path is empty for the
// all-files scope. The groups always come in the same five-part order.
QualityScope ScopeReport(const ScopeCounts& counts) {
  QualityGroup sets{"sets", "SETS", {}};
  for (const SetCounts& kind : counts.sets) AddSetItems(kind, sets);
  return {counts.allFiles ? "all " + std::to_string(counts.files) + " files"
                          : std::filesystem::path(counts.path).filename().string(),
          counts.allFiles ? std::string() : counts.path,
          {FramesGroup(counts.frames), RecordsGroup(counts.records), TimeGroup(counts.time), std::move(sets),
           SkipsGroup(counts.skips)}};
}

}  // namespace

// Example: 3725 gives h=1, m=2, s=5, so "1 h 02 min 05 s". 90061 gives d=1, h=1, m=1, so "1 d 01 h
// 01 min"; seconds are dropped once days appear.
std::string DurationText(std::int64_t seconds) {
  const auto two = [](std::int64_t n) {
    std::string text = std::to_string(n);
    // Pads to two digits so every unit after the first reads like "05".
    if (n < 10) text.insert(text.begin(), '0');
    return text;
  };
  const std::int64_t s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600 % 24, d = seconds / 86400;
  if (d > 0) return std::to_string(d) + " d " + two(h) + " h " + two(m) + " min";
  if (h > 0) return std::to_string(h) + " h " + two(m) + " min " + two(s) + " s";
  if (m > 0) return std::to_string(m) + " min " + two(s) + " s";
  return std::to_string(s) + " s";
}

PassQualityReport BuildPassQuality(const QualityCollector& quality, std::span<const RecordSummary> records,
                                   bool rawMode) {
  PassQualityReport report;
  // Raw mode returns before any counting, with a note and no scopes.
  if (rawMode) {
    report.note =
        "Raw values are shown: their records carry no validity flags or sequence numbers. Open the file "
        "again for its pass quality.";
    return report;
  }
  const std::vector<pass_quality::ScopeCounts> scopes = pass_quality::CountPassQuality(quality, records);
  // No scopes means the collector noted no file at all.
  if (scopes.empty()) {
    report.note = "Nothing is loaded.";
    return report;
  }
  for (const pass_quality::ScopeCounts& scope : scopes) report.scopes.push_back(ScopeReport(scope));
  return report;
}

}  // namespace vantrel
