/*
 * Turns the session's load events into consumer calls while keeping the store small. handedOn_
 * counts the store's records already sent and recordsBefore_ those sent and dropped, so store
 * record n goes out as number recordsBefore_ + n. Each clear or drain moves the dropped ones into
 * recordsBefore_ and rebases the quality notes to match.
 */
#include "sources/streamed_load.h"

#include <algorithm>

namespace vantrel {

StreamedLoad::StreamedLoad(Session& session, bool keepQualityNotes)
    : session_(session), keepQualityNotes_(keepQualityNotes) {
  session.AddLoadListener(*this);
}

StreamedLoad::~StreamedLoad() { session_.RemoveLoadListener(*this); }

void StreamedLoad::NumberOnFrom(std::int64_t recordsBefore) {
  recordsBefore_ = recordsBefore;
  // The quality notes name records by the numbers they are handed on with.
  session_.quality.SetRecordBase(recordsBefore);
}

void StreamedLoad::StoreCleared() {
  // Only handed-on records advance the numbering, which carries on across the files of the batch.
  NumberOnFrom(recordsBefore_ + handedOn_);
  handedOn_ = 0;
}

void StreamedLoad::StoreClearedForDay(const std::string&) {
  NumberOnFrom(recordsBefore_ + handedOn_);
  handedOn_ = 0;
}

void StreamedLoad::SetCompleted(const OrbitSetKind& kind, int number, bool) {
  // Sets are numbered per kind across the batch, not by the store's number argument.
  const std::int64_t total = ++sets_[KindIndex(kind)];
  const OrbitSetView<const double> set = SetOf(session_.store, kind, number);
  for (StreamedLoadConsumer* consumer : consumers_) consumer->Set(kind, total, set);
}

void StreamedLoad::MessageAdded(std::string_view prefix, std::string_view text) {
  const std::string message = FitterMessageText(prefix, text);
  ++messages_;
  for (StreamedLoadConsumer* consumer : consumers_) consumer->Message(messages_, message);
}

void StreamedLoad::FrameDone(int) {
  HandOnRecords();
  DrainWhenFull();
}

void StreamedLoad::FramesCounted(int) { HandOnRecords(); }

void StreamedLoad::FileFinished() { HandOnRecords(); }

void StreamedLoad::HandOnRecords() {
  const TelemetryStore& store = session_.store;
  for (int n = handedOn_ + 1; n <= store.frameCount(); ++n)
    for (StreamedLoadConsumer* consumer : consumers_) consumer->Record(recordsBefore_ + n, store.Record(n));
  handedOn_ = store.frameCount();
}

void StreamedLoad::DrainWhenFull() {
  TelemetryStore& store = session_.store;
  const int count = store.frameCount();
  const bool setsFull = std::ranges::any_of(
      kOrbitSetKinds, [&](const OrbitSetKind* kind) { return SetCount(store, *kind) >= kSetsHeld; });
  if (count < kRecordsHeld && !setsFull) return;
  // Unless asked for, the notes of the pass quality report would only grow.
  if (!keepQualityNotes_) session_.quality.Clear();
  store.ClearSets();
  // With one record or none, only the sets are emptied.
  if (count <= 1) return;
  RealtimeRecord newest = std::move(store.MutableRecord(count));
  store.ClearRecords();
  store.AppendRecord() = std::move(newest);
  // The newest record is store record 1 again and already handed on. Example: 2048 records after 0
  // before give recordsBefore_ 2047, so the next new record, store record 2, goes out as 2049.
  NumberOnFrom(recordsBefore_ + count - 1);
  handedOn_ = 1;
}

}  // namespace vantrel
