#include "view/pass_quality.h"

#include <algorithm>
#include <array>
#include <cmath>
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
#include "view/pass_quality_counts.h"

namespace vantrel {
namespace {

// A counter of the satellite as a whole number; empty for a value that is none.
std::optional<std::uint32_t> CounterValue(double value) {
  if (!(value >= 0 && value < 4294967296.0) || value != std::floor(value)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

namespace pass_quality {
namespace {

template <class T>
using BlockVector = std::vector<T, LargeBlockAllocator<T>>;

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

CountAt CountOf(const Scope& scope, const Tally& tally) { return {tally.count, RecordNear(scope, tally.first)}; }

FrameCounts CountFrames(const Scope& scope, const std::vector<bool>& repeat) {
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
  const CountAt read{static_cast<std::int64_t>(scope.end - scope.begin), RecordNear(scope, scope.begin)};
  return {read,
          CountOf(scope, wod),
          CountOf(scope, hrd),
          CountOf(scope, messages),
          CountOf(scope, others),
          CountOf(scope, second),
          CountOf(scope, otherHeader),
          CountOf(scope, repeats)};
}

struct Numbered {
  std::int64_t reboot, sequence;
  int record;
  int file;  // the index of its file in the scope
  auto operator<=>(const Numbered&) const = default;
};

NumberedFrame FrameOf(const Numbered& n) { return {n.reboot, n.sequence, n.record}; }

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
void CountSequence(BlockVector<Numbered>& numbered, int files, RecordCounts& counts) {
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
  counts.sequenceGaps = {gaps, firstGap};
  counts.framesMissing = missing;
  counts.resets = {resets, firstReset};
  if (largest) counts.largestGap = std::pair(FrameOf(largest->first), FrameOf(largest->second));
  if (firstResetPair) counts.firstReset = std::pair(FrameOf(firstResetPair->first), FrameOf(firstResetPair->second));
}

// Frames that more than one file of the load received: the same reboot count
// and sequence number, read whole, in files of their own.
CountAt CountInSeveralFiles(BlockVector<Numbered>& received) {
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
  return {count, first};
}

RecordCounts CountRecords(const Scope& scope, RecordsRead& read) {
  RecordCounts counts;
  counts.records = CountOf(scope, read.records);
  counts.valid = CountOf(scope, read.valid);
  counts.invalid = CountOf(scope, read.invalid);
  const int files = static_cast<int>(scope.fileStarts.size());
  CountSequence(read.numbered, files, counts);
  if (files > 1) counts.inSeveralFiles = CountInSeveralFiles(read.received);
  return counts;
}

TimeCounts CountTime(const Scope& scope, RecordsRead& read) {
  BlockVector<std::pair<std::int64_t, int>>& moments = read.moments;
  TimeCounts counts;
  if (moments.empty()) return counts;
  counts.timed = true;
  std::sort(moments.begin(), moments.end());
  std::tie(counts.first, counts.firstRecord) = moments.front();
  std::tie(counts.last, counts.lastRecord) = moments.back();
  std::vector<double> x;
  x.reserve(moments.size());
  for (const auto& [moment, record] : moments) x.push_back(static_cast<double>(moment));
  const std::vector<std::size_t> gaps = GapsAfter(x);
  std::optional<std::size_t> largest;
  for (std::size_t g : gaps)
    if (!largest || x[g + 1] - x[g] > x[*largest + 1] - x[*largest]) largest = g;
  if (largest) {
    const auto& [before, beforeRecord] = moments[*largest];
    const auto& [after, afterRecord] = moments[*largest + 1];
    counts.largestGap = TimeCounts::Gap{before, after, beforeRecord, afterRecord};
  }
  counts.receptionGaps = {static_cast<std::int64_t>(gaps.size()), gaps.empty() ? 0 : moments[gaps.front() + 1].second};
  counts.untimed = CountOf(scope, read.untimed);
  return counts;
}

// The sets of a kind as the payload assembly meets their chunks: a set runs
// from its first chunk to the chunk that completes it; a chunk earlier in
// the order than the one before starts the next set (the completing chunk
// of the one before was lost). A set is complete when all its chunks came.
// Frames met before and lines read in part bring no chunk.
SetCounts CountSets(const Scope& scope, const std::vector<bool>& repeat, const OrbitSetKind& kind) {
  const std::uint32_t all = (std::uint32_t{1} << kind.chunkTypes.size()) - 1;
  SetCounts counts;
  counts.kind = &kind;
  Tally complete;
  std::uint32_t mask = 0;
  int lastChunk = -1;
  std::size_t lastFact = 0;
  const auto close = [&](bool completed) {
    if (completed && mask == all) {
      complete.Add(lastFact);
    } else {
      const int record = RecordNear(scope, lastFact);
      if (counts.incomplete.count++ == 0) counts.incomplete.record = record;
      if (counts.named.size() < kNamedSets) counts.named.push_back({record, mask, completed});
      counts.all.push_back({record, mask, completed});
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
  counts.complete = CountOf(scope, complete);
  return counts;
}

ScopeCounts CountScope(const Scope& scope, std::span<const RecordSummary> records) {
  const std::vector<bool> repeat = FindRepeats(scope);
  RecordsRead read = ReadRecords(scope, repeat, records);
  ScopeCounts counts;
  counts.frames = CountFrames(scope, repeat);
  counts.records = CountRecords(scope, read);
  counts.time = CountTime(scope, read);
  for (const OrbitSetKind* kind : kOrbitSetKinds) counts.sets.push_back(CountSets(scope, repeat, *kind));
  for (std::size_t r = 0; r < scope.skips.size(); ++r)
    if (const SkipTally& tally = scope.skips[r]; tally.count > 0)
      counts.skips[r] = {static_cast<std::int64_t>(tally.count), RecordNear(scope, tally.firstFact)};
  return counts;
}

void AddSkips(std::array<SkipTally, kSkipReasonCount>& sum, const std::array<SkipTally, kSkipReasonCount>& more) {
  for (std::size_t r = 0; r < sum.size(); ++r) {
    if (more[r].count == 0) continue;
    if (sum[r].count == 0) sum[r].firstFact = more[r].firstFact;
    sum[r].count += more[r].count;
  }
}

}  // namespace

std::vector<ScopeCounts> CountPassQuality(const QualityCollector& quality, std::span<const RecordSummary> records) {
  std::vector<ScopeCounts> scopes;
  const std::vector<FileFacts>& files = quality.files();
  Scope all{quality.facts(), 0, quality.facts().size(), {}, {}};
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::span<const FrameFact> facts = quality.FactsOf(f);
    const Scope scope{
        quality.facts(), files[f].firstFact, files[f].firstFact + facts.size(), files[f].skips, {files[f].firstFact}};
    AddSkips(all.skips, files[f].skips);
    all.fileStarts.push_back(files[f].firstFact);
    scopes.push_back(CountScope(scope, records));
    scopes.back().path = files[f].path;
  }
  if (files.size() > 1) {
    scopes.push_back(CountScope(all, records));
    scopes.back().allFiles = true;
    scopes.back().files = files.size();
  }
  return scopes;
}

}  // namespace pass_quality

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

}  // namespace vantrel
