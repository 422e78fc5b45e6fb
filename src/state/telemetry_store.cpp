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

const RealtimeRecord& TelemetryStore::Record(int n) const {
  static const RealtimeRecord kEmpty;
  return n >= 1 && n <= frameCount() ? realtimeRecords_[n - 1] : kEmpty;
}

const WodSet& TelemetryStore::Wod(int n) const {
  static const WodSet kEmpty;
  return n >= 1 && n <= wodCount() ? wodSets_[n - 1] : kEmpty;
}

const HrdSet& TelemetryStore::Hrd(int n) const {
  static const HrdSet kEmpty;
  return n >= 1 && n <= hrdCount() ? hrdSets_[n - 1] : kEmpty;
}

RealtimeRecord& TelemetryStore::MutableRecord(int n) { return realtimeRecords_.at(n - 1); }

RealtimeRecord& TelemetryStore::AppendRecord() {
  if (frameCount() >= kMaxRecords) ThrowFull("records (50000 held)");
  return realtimeRecords_.emplace_back();
}

WodSet& TelemetryStore::AppendWodSet() {
  if (!CanAppendWodSet()) ThrowFull("WOD sets (" + std::to_string(setCapacity_) + " held)");
  return wodSets_.emplace_back();
}

HrdSet& TelemetryStore::AppendHrdSet() {
  if (!CanAppendHrdSet()) ThrowFull("HRD sets (" + std::to_string(setCapacity_) + " held)");
  return hrdSets_.emplace_back();
}

void TelemetryStore::ClearAll() {
  realtimeRecords_.clear();
  ClearSets();
}

void TelemetryStore::ClearSets() {
  wodSets_.clear();
  hrdSets_.clear();
}

}  // namespace vantrel
