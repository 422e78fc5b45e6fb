#pragma once
// The pass quality report between its two halves: pass_quality.cpp counts
// what the collector noted and what the records say, per scope, into these
// numbers; pass_quality_text.cpp words them as the report's items. Records
// are the store's numbers, 0 for none.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "state/orbit_set_kind.h"
#include "state/quality_collector.h"
#include "view/pass_quality.h"

namespace vantrel::pass_quality {

// How many, and the first record concerned (taken only where the count is
// above 0).
struct CountAt {
  std::int64_t count = 0;
  int record = 0;
};

struct FrameCounts {
  CountAt read, wodChunks, hrdChunks, fitterMessages, otherTypes, secondSatellite, otherHeader, duplicates;
};

// A frame by the satellite's counters, and the record it became.
struct NumberedFrame {
  std::int64_t reboot = 0, sequence = 0;
  int record = 0;
};

struct RecordCounts {
  CountAt records, valid, invalid;
  CountAt sequenceGaps;  // at the record after the first gap
  std::int64_t framesMissing = 0;
  CountAt resets;
  // The frames either side of the gap that skips the most sequence numbers,
  // and of the first reset.
  std::optional<std::pair<NumberedFrame, NumberedFrame>> largestGap, firstReset;
  std::optional<CountAt> inSeveralFiles;  // counted where the scope has several files
};

struct TimeCounts {
  bool timed = false;                // some record has a time; nothing below is counted otherwise
  std::int64_t first = 0, last = 0;  // the earliest and the latest moment
  int firstRecord = 0, lastRecord = 0;
  CountAt receptionGaps;
  // The moments and records either side of the largest reception gap.
  struct Gap {
    std::int64_t before = 0, after = 0;
    int beforeRecord = 0, afterRecord = 0;
  };
  std::optional<Gap> largestGap;
  CountAt untimed;
};

// Incomplete sets named one by one; the rest are counted.
inline constexpr std::size_t kNamedSets = 3;

struct IncompleteSet {
  int record = 0;              // the record of its last chunk
  std::uint32_t received = 0;  // bit i: the chunk of kind.chunkTypes[i] came
  bool stored = false;         // its completing chunk came, so the store holds it
};

struct SetCounts {
  const OrbitSetKind* kind = nullptr;
  CountAt complete, incomplete;
  std::vector<IncompleteSet> named;  // the first kNamedSets incomplete ones
  std::vector<IncompleteSet> all;    // every incomplete one, where there are more
};

struct ScopeCounts {
  bool allFiles = false;  // all files of the load, else one
  std::string path;       // of the one file
  std::size_t files = 1;
  FrameCounts frames;
  RecordCounts records;
  TimeCounts time;
  std::vector<SetCounts> sets;  // in the order of kOrbitSetKinds
  std::array<CountAt, kSkipReasonCount> skips{};
};

// The counts of each file of the load in load order, then of all of them
// when there are several; none when nothing was read. records[n - 1] is
// record n.
std::vector<ScopeCounts> CountPassQuality(const QualityCollector& quality, std::span<const RecordSummary> records);

}  // namespace vantrel::pass_quality
