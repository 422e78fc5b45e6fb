/*
 * Holds decoded real-time records and WOD and HRD sets in lists that only grow, each numbered from
 * 1, and raises the store-full error once a list reaches its capacity. Reads by number return a
 * shared empty value for numbers out of range. MutableRecord and ClearRecords raise the epoch that
 * tells readers stored records may have changed.
 */
#include "state/telemetry_store.h"

#include "state/errors.h"

namespace vantrel {
namespace {

[[noreturn]] void ThrowFull(const std::string& what) {
  throw VantrelError(kErrStoreFull, "Subscript out of range: the store holds no more " + what);
}

}  // namespace

TelemetryStore::TelemetryStore(int setCapacity) : setCapacity_(setCapacity) {
  // Reserving address space only: pages are touched as records arrive.
  realtimeRecords_.reserve(kMaxRecords);
}

// Record n sits at index n - 1. Zero, negative numbers and numbers beyond frameCount all get one
// function-local empty record shared by every caller.
const RealtimeRecord& TelemetryStore::Record(int n) const {
  static const RealtimeRecord kEmpty;
  return n >= 1 && n <= frameCount() ? realtimeRecords_[n - 1] : kEmpty;
}

const WodSet& TelemetryStore::Wod(int n) const {
  static const WodSet kEmpty{};
  return n >= 1 && n <= wodCount() ? wodSets_[n - 1] : kEmpty;
}

const HrdSet& TelemetryStore::Hrd(int n) const {
  static const HrdSet kEmpty{};
  return n >= 1 && n <= hrdCount() ? hrdSets_[n - 1] : kEmpty;
}

RealtimeRecord& TelemetryStore::MutableRecord(int n) {
  // The epoch moves before the bounds check, since the returned reference may be written. at()
  // throws std::out_of_range for n outside 1..frameCount.
  ++recordsEpoch_;
  return realtimeRecords_.at(n - 1);
}

RealtimeRecord& TelemetryStore::AppendRecord() {
  // The constructor reserved kMaxRecords, so stopping here keeps the vector from reallocating, and
  // references handed out earlier stay valid.
  if (frameCount() >= kMaxRecords) ThrowFull("records (50000 held)");
  return realtimeRecords_.emplace_back();
}

WodSet& TelemetryStore::AppendWodSet() { return AppendSetTo(wodSets_, "WOD", true); }
HrdSet& TelemetryStore::AppendHrdSet() { return AppendSetTo(hrdSets_, "HRD", true); }
WodSet& TelemetryStore::AppendWodSetForOverwrite() { return AppendSetTo(wodSets_, "WOD", false); }
HrdSet& TelemetryStore::AppendHrdSetForOverwrite() { return AppendSetTo(hrdSets_, "HRD", false); }

template <class Set>
Set& TelemetryStore::AppendSetTo(BlockList<Set>& sets, const char* kind, bool zeroed) {
  // WOD and HRD sets share setCapacity_ but are counted apart. With capacity 3, a fourth WOD set
  // throws "WOD sets (3 held)" while HRD sets can still be added.
  if (sets.size() >= setCapacity_) ThrowFull(std::string(kind) + " sets (" + std::to_string(setCapacity_) + " held)");
  return zeroed ? sets.emplace_back() : sets.emplace_back_for_overwrite();
}

void TelemetryStore::ClearAll() {
  // Clearing the records raises the epoch; clearing the sets does not.
  ClearRecords();
  ClearSets();
}

void TelemetryStore::ClearSets() {
  wodSets_.clear();
  hrdSets_.clear();
}

}  // namespace vantrel
