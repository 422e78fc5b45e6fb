/*
 * Stands between a load and its presenter. It hands each record, completed set and fitter message
 * to the streaming consumers, with numbers that run on through the whole batch, and empties the
 * store when it fills so a long stream keeps constant memory. recordsBefore_ is the batch number
 * of the record before store record 1, and handedOn_ is the last store record handed on, so store
 * record n goes out as recordsBefore_ + n. Of the event methods here, all but MessageAdded also
 * reach the presenter, after the consumers have what the event brings.
 */
#include "cli/record_drain.h"

#include <algorithm>

#include "view/load_presenter.h"

namespace vantrel::cli {

DrainingLoadEvents::DrainingLoadEvents(Session& session, std::unique_ptr<LoadEvents> presenter, bool keepQualityNotes)
    : session_(session), presenter_(std::move(presenter)), keepQualityNotes_(keepQualityNotes) {}

void DrainingLoadEvents::NumberOnFrom(std::int64_t recordsBefore) {
  recordsBefore_ = recordsBefore;
  // The quality notes name records by the numbers they are handed on with.
  session_.quality.SetRecordBase(recordsBefore);
}

void DrainingLoadEvents::StoreCleared() {
  // The records handed on so far join the base before handedOn_ is reset, so numbering goes on. A
  // base of 0 with 500 handed on gives base 500, and the next store record 1 goes out as 501.
  NumberOnFrom(recordsBefore_ + handedOn_);
  handedOn_ = 0;
  presenter_->StoreCleared();
}

void DrainingLoadEvents::StoreClearedForDay(const std::string& day) {
  NumberOnFrom(recordsBefore_ + handedOn_);
  handedOn_ = 0;
  presenter_->StoreClearedForDay(day);
}

void DrainingLoadEvents::SetCompleted(const OrbitSetKind& kind, int number, bool raw) {
  // Consumers get the batch-wide count of sets of this kind, from 1. The store number picks the
  // set and goes to the presenter.
  const std::int64_t total = ++sets_[KindIndex(kind)];
  const OrbitSetView<const double> set = SetOf(session_.store, kind, number);
  for (StreamedLoadConsumer* consumer : consumers_) consumer->Set(kind, total, set);
  presenter_->SetCompleted(kind, number, raw);
}

void DrainingLoadEvents::MessageAdded(std::string_view prefix, std::string_view text) {
  const std::string message = FitterMessageText(prefix, text);
  // Messages are numbered from 1 in the order they arrive, across the batch.
  ++messages_;
  for (StreamedLoadConsumer* consumer : consumers_) consumer->Message(messages_, message);
}

void DrainingLoadEvents::FrameDone(int frameCount) {
  // Records are handed on before DrainWhenFull can clear them.
  HandOnRecords();
  presenter_->FrameDone(frameCount);
  DrainWhenFull();
}

void DrainingLoadEvents::FramesCounted(int frameCount) {
  HandOnRecords();
  presenter_->FramesCounted(frameCount);
}

void DrainingLoadEvents::FileFinished() {
  HandOnRecords();
  presenter_->FileFinished();
}

void DrainingLoadEvents::HandOnRecords() {
  const TelemetryStore& store = session_.store;
  // Only records past handedOn_ go out, each to every consumer in turn; nothing goes out when the
  // store has no new records.
  for (int n = handedOn_ + 1; n <= store.frameCount(); ++n)
    for (StreamedLoadConsumer* consumer : consumers_) consumer->Record(recordsBefore_ + n, store.Record(n));
  handedOn_ = store.frameCount();
}

void DrainingLoadEvents::DrainWhenFull() {
  TelemetryStore& store = session_.store;
  const int count = store.frameCount();
  const bool setsFull = std::ranges::any_of(
      kOrbitSetKinds, [&](const OrbitSetKind* kind) { return SetCount(store, *kind) >= kSetsHeld; });
  // Draining starts when the records reach kRecordsHeld or the sets of any kind reach kSetsHeld.
  // Each set was already handed on in SetCompleted.
  if (count < kRecordsHeld && !setsFull) return;
  // Unless asked for, the notes of the pass quality report would only grow.
  if (!keepQualityNotes_) session_.quality.Clear();
  store.ClearSets();
  // With no record or just one, the records stay as they are.
  if (count <= 1) return;
  // The newest record stays as store record 1 and keeps its batch number. With base 0 and 1000
  // records it was record 1000; the new base is 999, and handedOn_ of 1 keeps it from going out
  // again.
  RealtimeRecord newest = std::move(store.MutableRecord(count));
  store.ClearRecords();
  store.AppendRecord() = std::move(newest);
  NumberOnFrom(recordsBefore_ + count - 1);
  handedOn_ = 1;
}

}  // namespace vantrel::cli
