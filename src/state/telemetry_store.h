#pragma once
// The one in-memory model of decoded telemetry: real-time records, WOD and HRD
// sets, all numbered from 1. Readers append, ResetStore empties, views and
// exports only read.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/block_list.h"
#include "state/calendar.h"
#include "state/large_block_allocator.h"
#include "state/slots.h"

namespace vantrel {

inline constexpr int kMaxRecords = 50000;
inline constexpr int kMaxSets = 50000;  // WOD sets, and as many HRD sets
inline constexpr int kWodChannels = 14;
inline constexpr int kWodSamples = 104;
inline constexpr int kHrdChannels = 7;
inline constexpr int kHrdSamples = 60;

struct RealtimeRecord {
  std::string time;           // empty for sources without a time
  std::int32_t day = kNoDay;  // the date of the record's line, where it has one
  std::array<double, kRealtimeSlots> values{};
};

// A set keeps its samples as the integers its frames carry (every field is
// at most 16 bits wide): a quarter of the memory of doubles. A calibrated set
// applies its kind's curves as a value is read (state/orbit_sets.h, SetOf);
// a raw one reads the integers. The samples have no initialiser, so that the
// payload assembly, which writes every one of them, need not zero them
// first: the store's AppendWodSet and AppendHrdSet, and WodSet{} and HrdSet{},
// zero them.
struct WodSet {
  std::string time;
  std::int32_t day = kNoDay;  // the date of the record that completed the set
  // Bit i: the set's chunk i (of the kind's chunk types) was not received for
  // it, so the samples that read its bits hold no received data.
  std::uint16_t missingChunks = 0;
  bool calibrated = false;  // the kind's curves apply to the samples as they are read
  // samples[channel][sample - 1], channel 0..13, sample 1..104
  std::array<std::array<std::uint16_t, kWodSamples>, kWodChannels> samples;
};

struct HrdSet {
  std::string time;
  std::int32_t day = kNoDay;        // the date of the record that completed the set
  std::uint16_t missingChunks = 0;  // as WodSet's
  bool calibrated = false;          // as WodSet's
  // samples[channel][sample - 1], channel 0..6, sample 1..60
  std::array<std::array<std::uint16_t, kHrdSamples>, kHrdChannels> samples;
};

// The mask of missing chunks and the calibration flag lie in the padding
// after day: they make no set larger.
static_assert(sizeof(WodSet) == sizeof(std::string) + 8 + sizeof(WodSet::samples));
static_assert(sizeof(HrdSet) == sizeof(std::string) + 8 + sizeof(HrdSet::samples));

class TelemetryStore {
 public:
  // Holds up to setCapacity WOD sets and as many HRD sets; tests give a few
  // to reach the limit quickly.
  explicit TelemetryStore(int setCapacity = kMaxSets);

  int setCapacity() const { return setCapacity_; }

  int frameCount() const { return static_cast<int>(realtimeRecords_.size()); }
  // Goes up whenever records already stored may change: when they are
  // cleared or one is handed out by MutableRecord (appending leaves it). What
  // was read of records 1..n stays right while it and n <= frameCount do.
  std::uint64_t recordsEpoch() const { return recordsEpoch_; }
  int wodCount() const { return static_cast<int>(wodSets_.size()); }
  int hrdCount() const { return static_cast<int>(hrdSets_.size()); }

  // Access by number; any number above the count (or outside the capacity)
  // yields an empty record or set.
  const RealtimeRecord& Record(int n) const;
  const WodSet& Wod(int n) const;
  const HrdSet& Hrd(int n) const;
  RealtimeRecord& MutableRecord(int n);  // n in 1..frameCount

  // Appends an empty record or set and hands it out for writing; raises the
  // store-full error when the capacity is reached.
  RealtimeRecord& AppendRecord();
  bool CanAppendWodSet() const { return wodCount() < setCapacity_; }
  bool CanAppendHrdSet() const { return hrdCount() < setCapacity_; }
  WodSet& AppendWodSet();
  HrdSet& AppendHrdSet();
  // As AppendWodSet and AppendHrdSet, but the samples are left unwritten:
  // for a caller that writes every one of them at once.
  WodSet& AppendWodSetForOverwrite();
  HrdSet& AppendHrdSetForOverwrite();

  // Sets frameCount to 0 and nothing else (the day filter's re-read).
  void ClearRecords() {
    realtimeRecords_.clear();
    ++recordsEpoch_;
  }
  void ClearAll();  // counters 0, slots emptied
  // Sets 0 and nothing else.
  void ClearSets();

 private:
  // Appends to a kind's sets (kind names it in the store-full error).
  template <class Set>
  Set& AppendSetTo(BlockList<Set>& sets, const char* kind, bool zeroed);

  std::vector<RealtimeRecord, LargeBlockAllocator<RealtimeRecord>> realtimeRecords_;
  // Sets are allocated as they arrive: a full store of them would take
  // a fifth of a gigabyte.
  BlockList<WodSet> wodSets_;
  BlockList<HrdSet> hrdSets_;
  int setCapacity_;
  std::uint64_t recordsEpoch_ = 0;
};

}  // namespace vantrel
