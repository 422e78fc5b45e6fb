#include "view/pass_quality.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "state/frame_types.h"
#include "state/large_block_allocator.h"
#include "state/orbit_set_kind.h"
#include "state/slots.h"
#include "view/chart_time.h"
#include "view/frame_view.h"

namespace vantrel {
namespace {

template <class T>
using BlockVector = std::vector<T, LargeBlockAllocator<T>>;

// Incomplete sets named one by one in a detail; the rest are counted.
constexpr std::size_t kNamedSets = 3;

// What the report says of each reason a reader passed over or read in part.
struct SkipText {
  std::string_view key, label, hint;
};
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

// The longest pass of a low-Earth orbit, horizon to horizon, lasts about 20
// minutes: at the satellite's frame period of 15 s, 80 frames. A file of a
// load continues the file before it (in the order of reboot counts and
// sequence numbers) when it starts at most this far on with the same reboot
// count, or after a reboot at most this far from 0; only then are a gap or a
// reset between them counted. A file further off is another pass, or another
// recording: its boundary is no event of the satellite.
constexpr std::int64_t kPassFrames = 20 * 60 / 15;

// The facts of one scope: [begin, end) of the collector's, the first fact of
// each of its files, and the skips of its files added up.
struct Scope {
  std::span<const FrameFact> facts;  // all of the collector's
  std::size_t begin = 0, end = 0;
  std::array<SkipTally, kSkipReasonCount> skips{};
  std::vector<std::size_t> fileStarts;  // ascending; the first is begin
};

// The record of fact i: its own, else the first after it within the scope,
// else the last before it; 0 when the scope has none.
int RecordNear(const Scope& scope, std::size_t i) {
  for (std::size_t j = std::max(i, scope.begin); j < scope.end; ++j)
    if (scope.facts[j].record > 0) return scope.facts[j].record;
  for (std::size_t j = std::min(i, scope.end); j > scope.begin; --j)
    if (scope.facts[j - 1].record > 0) return scope.facts[j - 1].record;
  return 0;
}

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

// Facts whose bytes (or log line) came before within the scope. The hashes
// are looked up in a table of their own, open addressing in a flat array at
// most half full: a set of nodes would allocate one a frame.
std::vector<bool> FindRepeats(const Scope& scope) {
  const std::size_t n = scope.end - scope.begin;
  std::vector<bool> repeat(n);
  std::size_t size = 16;
  while (size < 2 * n) size *= 2;
  BlockVector<std::uint64_t> table(size);  // 0: empty
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t hash = scope.facts[scope.begin + i].hash | 1;  // never 0; the lowest bit is spent
    for (std::size_t at = (hash >> 1) & (size - 1);; at = (at + 1) & (size - 1)) {
      if (table[at] == 0) {
        table[at] = hash;
        break;
      }
      if (table[at] == hash) {
        repeat[i] = true;
        break;
      }
    }
  }
  return repeat;
}

// A tally with the first fact it counts.
struct Tally {
  std::int64_t count = 0;
  std::size_t first = 0;
  void Add(std::size_t fact) {
    if (count++ == 0) first = fact;
  }
};

QualityGroup FramesGroup(const Scope& scope, const std::vector<bool>& repeat) {
  Tally wod, hrd, messages, others, second, otherHeader, repeats;
  for (std::size_t i = scope.begin; i < scope.end; ++i) {
    const FrameFact& fact = scope.facts[i];
    if (repeat[i - scope.begin]) repeats.Add(i);
    if (fact.frameClass == FrameClass::SecondSatellite) {
      second.Add(i);
      continue;
    }
    if (fact.frameClass == FrameClass::OtherHeader) {
      otherHeader.Add(i);
      continue;
    }
    switch (FrameTypeOf(fact.frameType).content) {
      case FrameContent::WodChunk:
        wod.Add(i);
        break;
      case FrameContent::HrdChunk:
        hrd.Add(i);
        break;
      case FrameContent::FitterMessage:
        messages.Add(i);
        break;
      default:
        others.Add(i);
    }
  }
  const auto item = [&](std::string_view key, std::string_view label, const Tally& tally, std::string_view hint,
                        bool firstTold = false) {
    const int record = RecordNear(scope, tally.first);
    return Count(key, label, tally.count, record, hint, firstTold ? "first: " + RecordText(record) : "");
  };
  const std::int64_t read = static_cast<std::int64_t>(scope.end - scope.begin);
  return {"frames",
          "FRAMES",
          {Count("read", "frames read", read, RecordNear(scope, scope.begin), "frames, or frame lines of a log"),
           item("wod_chunks", "WOD chunks", wod, "first-satellite frames of types 0-11"),
           item("hrd_chunks", "HRD chunks", hrd, "first-satellite frames of types 12, 16 and 20"),
           item("fitter_messages", "fitter messages", messages, "first-satellite frames FM1-FM8"),
           item("other_types", "other types", others, "first-satellite frames of any other type"),
           item("second_satellite", "second satellite", second, "frames of the second satellite"),
           item("other_header", "other header", otherHeader, "frames whose header names neither satellite"),
           item("duplicates", "duplicates", repeats,
                "the same 256 bytes again, or a log line the same from its second field on", true)}};
}

// A counter of the satellite as a whole number; empty for a value that is none.
std::optional<std::uint32_t> CounterValue(double value) {
  if (!(value >= 0 && value < 4294967296.0) || value != std::floor(value)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

struct Numbered {
  std::int64_t reboot, sequence;
  int record;
  int file;  // the index of its file in the scope
  auto operator<=>(const Numbered&) const = default;
};

// What the report reads of the records of a scope, in one pass over them.
// Its lists take memory of huge pages: on a virtual machine, a page fault
// for every 4 KiB of them would cost more than the report itself.
struct RecordsRead {
  Tally records, valid, invalid, untimed;
  BlockVector<Numbered> numbered;                     // of frames met the first time and read whole
  BlockVector<Numbered> received;                     // of all frames read whole, met before or not
  BlockVector<std::pair<std::int64_t, int>> moments;  // moment, record
};

RecordsRead ReadRecords(const Scope& scope, const std::vector<bool>& repeat, std::span<const RecordSummary> records) {
  RecordsRead read;
  read.numbered.reserve(scope.end - scope.begin);
  const bool severalFiles = scope.fileStarts.size() > 1;
  if (severalFiles) read.received.reserve(scope.end - scope.begin);
  int file = 0;
  for (std::size_t i = scope.begin; i < scope.end; ++i) {
    while (static_cast<std::size_t>(file) + 1 < scope.fileStarts.size() && i >= scope.fileStarts[file + 1]) ++file;
    const FrameFact& fact = scope.facts[i];
    if (fact.record <= 0 || static_cast<std::size_t>(fact.record) > records.size()) continue;
    const RecordSummary& record = records[fact.record - 1];
    read.records.Add(i);
    (record.valid ? read.valid : read.invalid).Add(i);
    if (record.timed) {
      if (read.moments.empty()) read.moments.reserve(scope.end - i);
      read.moments.emplace_back(record.moment, fact.record);
    } else {
      read.untimed.Add(i);
    }
    if (fact.readInPart || !record.numbered) continue;
    if (severalFiles) read.received.push_back({record.reboot, record.sequence, fact.record, file});
    if (!repeat[i - scope.begin]) read.numbered.push_back({record.reboot, record.sequence, fact.record, file});
  }
  return read;
}

// How the change from before to after (the next in order, of another file)
// counts: as within one pass where the files overlap (two receivers of one
// pass fill each other's gaps), or where after's file continues before's;
// else not at all.
enum class Boundary { WithinPass, Continues, Unrelated };

Boundary BoundaryBetween(const Numbered& before, const Numbered& after, std::span<const Numbered> firstOf,
                         std::span<const Numbered> lastOf) {
  const auto key = [](const Numbered& n) { return std::pair(n.reboot, n.sequence); };
  if (key(after) <= key(lastOf[before.file]) || key(before) >= key(firstOf[after.file])) return Boundary::WithinPass;
  if (after.reboot == before.reboot && after.sequence - before.sequence <= kPassFrames) return Boundary::Continues;
  if (after.reboot == before.reboot + 1 && after.sequence <= kPassFrames) return Boundary::Continues;
  return Boundary::Unrelated;
}

// The sequence numbers of the frames met once and read whole, in the order of
// the reboot counts, then of the sequence numbers: gaps within a reboot
// count, and resets where the reboot count rises. Between two files the
// change counts only where they overlap or the second continues the first.
void AddSequenceItems(BlockVector<Numbered>& numbered, int files, QualityGroup& group) {
  std::sort(numbered.begin(), numbered.end());
  // The first and the last frame of each file in that order.
  std::vector<Numbered> firstOf(static_cast<std::size_t>(files)), lastOf(static_cast<std::size_t>(files));
  std::vector<bool> met(static_cast<std::size_t>(files));
  for (const Numbered& n : numbered) {
    if (!met[n.file]) firstOf[n.file] = n;
    met[n.file] = true;
    lastOf[n.file] = n;
  }
  std::int64_t gaps = 0, missing = 0, resets = 0;
  int firstGap = 0, firstReset = 0;
  std::optional<std::pair<Numbered, Numbered>> largest, firstResetPair;
  const auto earliest = [](int& first, int record) { first = first == 0 ? record : std::min(first, record); };
  for (std::size_t k = 1; k < numbered.size(); ++k) {
    const Numbered& before = numbered[k - 1];
    const Numbered& after = numbered[k];
    if (after.file != before.file && BoundaryBetween(before, after, firstOf, lastOf) == Boundary::Unrelated) continue;
    if (after.reboot != before.reboot) {
      ++resets;
      earliest(firstReset, after.record);
      if (firstReset == after.record) firstResetPair = {before, after};
    } else if (after.sequence > before.sequence + 1) {
      ++gaps;
      missing += after.sequence - before.sequence - 1;
      earliest(firstGap, after.record);
      if (!largest || after.sequence - before.sequence > largest->second.sequence - largest->first.sequence)
        largest = {before, after};
    }
  }
  std::string gapDetail, resetDetail;
  if (largest) {
    const auto& [before, after] = *largest;
    gapDetail = "largest: " + std::to_string(after.sequence - before.sequence - 1) + " between records " +
                std::to_string(before.record) + " and " + std::to_string(after.record) + " (sequence " +
                std::to_string(before.sequence) + ", " + std::to_string(after.sequence) + ")";
  }
  if (firstResetPair) {
    const auto& [before, after] = *firstResetPair;
    resetDetail = "reboot count " + std::to_string(before.reboot) + " to " + std::to_string(after.reboot) + " at " +
                  RecordText(after.record) + " (sequence " + std::to_string(after.sequence) + ")";
  }
  group.items.push_back(Count("sequence_gaps", "sequence gaps", gaps, firstGap,
                              "sequence numbers skipped within a reboot count; duplicates and lines read in part "
                              "are left out",
                              gapDetail));
  group.items.push_back(Count("frames_missing", "frames missing", missing, firstGap,
                              "sequence numbers that no frame carries; a click shows the record after the first gap"));
  group.items.push_back(
      Count("resets", "resets", resets, firstReset, "the reboot count rose: its sequence starts again", resetDetail));
}

// Frames that more than one file of the load received: the same reboot count
// and sequence number, read whole, in files of their own.
QualityItem SeveralFilesItem(BlockVector<Numbered>& received) {
  std::sort(received.begin(), received.end(), [](const Numbered& a, const Numbered& b) {
    return std::tie(a.reboot, a.sequence, a.file, a.record) < std::tie(b.reboot, b.sequence, b.file, b.record);
  });
  std::int64_t count = 0;
  int first = 0;
  for (std::size_t k = 0; k < received.size();) {
    std::size_t end = k + 1;
    int record = received[k].record;
    bool several = false;
    for (; end < received.size() && received[end].reboot == received[k].reboot &&
           received[end].sequence == received[k].sequence;
         ++end) {
      several |= received[end].file != received[k].file;
      record = std::min(record, received[end].record);
    }
    if (several) {
      ++count;
      first = first == 0 ? record : std::min(first, record);
    }
    k = end;
  }
  return Count("in_several_files", "in several files", count, first,
               "frames received more than once: the same reboot count and sequence number in more than one file "
               "of the load (two receivers, or a pass loaded from its log and its SatNOGS export); lines read in "
               "part are left out",
               "first: " + RecordText(first));
}

QualityGroup RecordsGroup(const Scope& scope, RecordsRead& read) {
  const Tally &records = read.records, &valid = read.valid, &invalid = read.invalid;
  const int firstInvalid = RecordNear(scope, invalid.first);
  QualityGroup group{
      "records",
      "RECORDS",
      {Count("records", "records", records.count, RecordNear(scope, records.first), "frames decoded into the store"),
       Count("valid", "valid", valid.count, RecordNear(scope, valid.first),
             "valid EPS and valid PA both 1: the lamp is green"),
       Count("invalid", "invalid", invalid.count, firstInvalid, "valid EPS or valid PA not 1: the lamp is red",
             "first: " + RecordText(firstInvalid))}};
  const int files = static_cast<int>(scope.fileStarts.size());
  AddSequenceItems(read.numbered, files, group);
  if (files > 1) group.items.push_back(SeveralFilesItem(read.received));
  return group;
}

QualityGroup TimeGroup(const Scope& scope, RecordsRead& read) {
  BlockVector<std::pair<std::int64_t, int>>& moments = read.moments;
  const Tally& untimed = read.untimed;
  QualityGroup group{"time", "TIME", {}};
  if (moments.empty()) {
    group.items.push_back(Text("times", "times", "none", 0, "the records carry no time (binary frames)"));
    return group;
  }
  std::sort(moments.begin(), moments.end());
  const auto [first, firstRecord] = moments.front();
  const auto [last, lastRecord] = moments.back();
  std::vector<double> x;
  x.reserve(moments.size());
  for (const auto& [moment, record] : moments) x.push_back(static_cast<double>(moment));
  const std::vector<std::size_t> gaps = GapsAfter(x);
  std::optional<std::size_t> largest;
  for (std::size_t g : gaps)
    if (!largest || x[g + 1] - x[g] > x[*largest + 1] - x[*largest]) largest = g;
  std::string gapDetail;
  if (largest) {
    const auto& [before, beforeRecord] = moments[*largest];
    const auto& [after, afterRecord] = moments[*largest + 1];
    gapDetail = "largest: " + DurationText(after - before) + " between records " + std::to_string(beforeRecord) +
                " and " + std::to_string(afterRecord) + " (" + MomentLabel(before, false) + ", " +
                MomentLabel(after, false) + ")";
  }
  const int firstUntimed = RecordNear(scope, untimed.first);
  group.items = {
      Text("first", "first", MomentLabel(first, true), firstRecord, "the earliest record's time (UTC)"),
      Text("last", "last", MomentLabel(last, true), lastRecord, "the latest record's time (UTC)"),
      Text("span", "span", DurationText(last - first), firstRecord, "from the first to the last"),
      Count("reception_gaps", "reception gaps", static_cast<std::int64_t>(gaps.size()),
            gaps.empty() ? 0 : moments[gaps.front() + 1].second,
            "times further apart than three times the usual spacing, where the chart's line breaks", gapDetail),
      Count("untimed", "records without time", untimed.count, firstUntimed,
            "their line's date or time could not be read", "first: " + RecordText(firstUntimed))};
  return group;
}

// "types 0-4, 7", "type 8": the frame types of the chunks missing from mask.
std::string MissingTypes(const OrbitSetKind& kind, std::uint32_t mask) {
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
    if (j > i) text += "-" + std::to_string(kind.chunkTypes[j]);
    i = j + 1;
  }
  return (missing == 1 ? "type " : "types ") + text;
}

// The sets of a kind as the payload assembly meets their chunks: a set runs
// from its first chunk to the chunk that completes it; a chunk earlier in
// the order than the one before starts the next set (the completing chunk
// of the one before was lost). A set is complete when all its chunks came.
// Frames met before and lines read in part bring no chunk.
void AddSetItems(const Scope& scope, const std::vector<bool>& repeat, const OrbitSetKind& kind, QualityGroup& group) {
  const std::uint32_t all = (std::uint32_t{1} << kind.chunkTypes.size()) - 1;
  Tally complete;
  std::int64_t incomplete = 0;
  int firstIncomplete = 0;
  std::string named;
  std::uint32_t mask = 0;
  int lastChunk = -1;
  std::size_t lastFact = 0;
  const auto close = [&](bool completed) {
    if (completed && mask == all) {
      complete.Add(lastFact);
    } else {
      const int record = RecordNear(scope, lastFact);
      if (incomplete++ == 0) firstIncomplete = record;
      if (static_cast<std::size_t>(incomplete) <= kNamedSets)
        named += (named.empty() ? "" : "; ") + RecordText(record) + ": " + MissingTypes(kind, mask) + " missing" +
                 (completed ? "" : ", not stored");
    }
    mask = 0;
    lastChunk = -1;
  };
  for (std::size_t i = scope.begin; i < scope.end; ++i) {
    const FrameFact& fact = scope.facts[i];
    if (repeat[i - scope.begin] || fact.readInPart || fact.frameClass != FrameClass::FirstSatellite) continue;
    const int chunk = ChunkIndex(kind, fact.frameType);
    if (chunk < 0) continue;
    if (lastChunk >= 0 && chunk < lastChunk) close(false);
    mask |= std::uint32_t{1} << chunk;
    lastChunk = chunk;
    lastFact = i;
    if (fact.frameType == kind.completingType) close(true);
  }
  if (lastChunk >= 0) close(false);
  if (static_cast<std::size_t>(incomplete) > kNamedSets)
    named += "; and " + std::to_string(incomplete - static_cast<std::int64_t>(kNamedSets)) + " more";
  const std::string name(kind.name);
  group.items.push_back(Count(std::string(kind.key) + "_complete", name + " complete", complete.count,
                              RecordNear(scope, complete.first), "sets of which every chunk came"));
  group.items.push_back(Count(std::string(kind.key) + "_incomplete", name + " incomplete", incomplete, firstIncomplete,
                              "sets with chunks missing (by frame type), at the record of their last chunk; a set "
                              "without its last chunk is not stored",
                              named));
}

QualityGroup SkipsGroup(const Scope& scope) {
  QualityGroup group{"skipped", "SKIPPED", {}};
  for (std::size_t r = 0; r < kSkipTexts.size(); ++r) {
    const SkipTally& tally = scope.skips[r];
    if (tally.count == 0) continue;
    group.items.push_back(Count(kSkipTexts[r].key, kSkipTexts[r].label, static_cast<std::int64_t>(tally.count),
                                RecordNear(scope, tally.firstFact), kSkipTexts[r].hint));
  }
  return group;
}

QualityScope ScopeReport(const Scope& scope, std::span<const RecordSummary> records, std::string name,
                         std::string path) {
  const std::vector<bool> repeat = FindRepeats(scope);
  RecordsRead read = ReadRecords(scope, repeat, records);
  QualityGroup sets{"sets", "SETS", {}};
  for (const OrbitSetKind* kind : kOrbitSetKinds) AddSetItems(scope, repeat, *kind, sets);
  return {std::move(name),
          std::move(path),
          {FramesGroup(scope, repeat), RecordsGroup(scope, read), TimeGroup(scope, read), std::move(sets),
           SkipsGroup(scope)}};
}

void AddSkips(std::array<SkipTally, kSkipReasonCount>& sum, const std::array<SkipTally, kSkipReasonCount>& more) {
  for (std::size_t r = 0; r < sum.size(); ++r) {
    if (more[r].count == 0) continue;
    if (sum[r].count == 0) sum[r].firstFact = more[r].firstFact;
    sum[r].count += more[r].count;
  }
}

}  // namespace

std::string DurationText(std::int64_t seconds) {
  const auto two = [](std::int64_t n) {
    std::string text = std::to_string(n);
    if (n < 10) text.insert(text.begin(), '0');
    return text;
  };
  const std::int64_t s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600 % 24, d = seconds / 86400;
  if (d > 0) return std::to_string(d) + " d " + two(h) + " h " + two(m) + " min";
  if (h > 0) return std::to_string(h) + " h " + two(m) + " min " + two(s) + " s";
  if (m > 0) return std::to_string(m) + " min " + two(s) + " s";
  return std::to_string(s) + " s";
}

RecordSummary SummarizeRecord(const RealtimeRecord& record) {
  RecordSummary summary;
  summary.valid = IsValidRecord(record);
  if (const std::optional<std::int64_t> moment = RecordSeconds(record)) {
    summary.moment = *moment;
    summary.timed = true;
  }
  const std::optional<std::uint32_t> reboot = CounterValue(record.values[kRebootCountSlot]);
  const std::optional<std::uint32_t> sequence = CounterValue(record.values[kSequenceNumberSlot]);
  if (reboot && sequence) {
    summary.reboot = *reboot;
    summary.sequence = *sequence;
    summary.numbered = true;
  }
  return summary;
}

PassQualityReport BuildPassQuality(const Session& session) {
  std::vector<RecordSummary> records;
  if (!session.rawMode) {
    records.reserve(static_cast<std::size_t>(session.store.frameCount()));
    for (int n = 1; n <= session.store.frameCount(); ++n) records.push_back(SummarizeRecord(session.store.Record(n)));
  }
  return BuildPassQuality(session.quality, records, session.rawMode);
}

PassQualityReport BuildPassQuality(const QualityCollector& quality, std::span<const RecordSummary> records,
                                   bool rawMode) {
  PassQualityReport report;
  if (rawMode) {
    report.note =
        "Raw values are shown: their records carry no validity flags or sequence numbers. Open the file "
        "again for its pass quality.";
    return report;
  }
  const std::vector<FileFacts>& files = quality.files();
  if (files.empty()) {
    report.note = "Nothing is loaded.";
    return report;
  }
  Scope all{quality.facts(), 0, quality.facts().size(), {}, {}};
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::span<const FrameFact> facts = quality.FactsOf(f);
    const Scope scope{
        quality.facts(), files[f].firstFact, files[f].firstFact + facts.size(), files[f].skips, {files[f].firstFact}};
    AddSkips(all.skips, files[f].skips);
    all.fileStarts.push_back(files[f].firstFact);
    report.scopes.push_back(
        ScopeReport(scope, records, std::filesystem::path(files[f].path).filename().string(), files[f].path));
  }
  if (files.size() > 1)
    report.scopes.push_back(ScopeReport(all, records, "all " + std::to_string(files.size()) + " files", {}));
  return report;
}

}  // namespace vantrel
