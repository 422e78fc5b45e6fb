#include "state/telemetry_store.h"

#include "state/errors.h"

namespace vantrel {
namespace {

[[noreturn]] void ThrowFull(const char* what) {
  throw VantrelError(kErrStoreFull, std::string("Subscript out of range: the store holds no more ") + what);
}

}  // namespace

TelemetryStore::TelemetryStore() {
  // Reserving address space only: pages are touched as records arrive.
  realtimeRecords_.reserve(kMaxRecords);
  wodSets_.reserve(kMaxWodSets);
  hrdSets_.reserve(kMaxHrdSets);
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
  if (wodCount() >= kMaxWodSets) ThrowFull("WOD sets (100 held)");
  return wodSets_.emplace_back();
}

HrdSet& TelemetryStore::AppendHrdSet() {
  if (hrdCount() >= kMaxHrdSets) ThrowFull("HRD sets (100 held)");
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
