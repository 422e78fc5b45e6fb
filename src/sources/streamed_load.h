#pragma once
// A load that hands on what it decodes instead of keeping it: any number of
// frames in constant memory. The readers and the payload assembly run as
// ever and fill the store; the listener below hands each record, set and
// fitter message on as soon as it is whole and empties the store in blocks,
// while the decode context (the chunks of sets under assembly) lives on from
// frame to frame and from file to file.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "state/load_events.h"
#include "state/orbit_sets.h"
#include "state/session.h"

namespace vantrel {

// Takes what a streamed load decodes, each once and in the order of the
// load, numbered on through the whole batch from 1: records, the sets of
// each kind, and the fitter messages (each as the fitter messages show it).
// The record or set lives only during the call.
class StreamedLoadConsumer {
 public:
  virtual ~StreamedLoadConsumer() = default;
  virtual void Record(std::int64_t number, const RealtimeRecord& record) = 0;
  virtual void Set(const OrbitSetKind&, std::int64_t /*number*/, const OrbitSetView<const double>&) {}
  virtual void Message(std::int64_t /*number*/, std::string_view /*text*/) {}
};

// A listener of a streamed load's events, added to the session for the load
// (and removed when it goes); the session's presenter then keeps no fitter
// messages, which would grow with the recording. A record goes to the
// consumers at its FrameDone (or at the end of its file), a set at its
// SetCompleted, a message at its MessageAdded. Once the store holds
// kRecordsHeld records or kSetsHeld sets of a kind, at a FrameDone, its sets
// are emptied and its records but the newest: a reader may still look at the
// record of the frame just done, and a file's end asks whether the store
// holds any record.
class StreamedLoad final : public LoadEvents {
 public:
  static constexpr int kRecordsHeld = 2048;
  static constexpr int kSetsHeld = 128;

  // With keepQualityNotes, the notes of the pass quality report stay when
  // the store is emptied (they take 16 bytes a frame); else they go with it.
  StreamedLoad(Session& session, bool keepQualityNotes = false);
  ~StreamedLoad() override;
  StreamedLoad(const StreamedLoad&) = delete;
  StreamedLoad& operator=(const StreamedLoad&) = delete;

  void AddConsumer(StreamedLoadConsumer& consumer) { consumers_.push_back(&consumer); }

  // What has been handed on so far.
  std::int64_t records() const { return recordsBefore_ + handedOn_; }
  // The sets of each kind, by KindIndex.
  const std::array<std::int64_t, kOrbitSetKindCount>& sets() const { return sets_; }

  void StoreCleared() override;
  void StoreClearedForDay(const std::string& day) override;
  void SetCompleted(const OrbitSetKind& kind, int number, bool raw) override;
  void MessageAdded(std::string_view prefix, std::string_view text) override;
  void FrameDone(int frameCount) override;
  void FramesCounted(int frameCount) override;
  void FileFinished() override;

 private:
  // The records of the store not yet handed on.
  void HandOnRecords();
  // Empties the store once it holds a block.
  void DrainWhenFull();
  // The store's records are handed on from record recordsBefore_ + 1.
  void NumberOnFrom(std::int64_t recordsBefore);

  Session& session_;
  std::vector<StreamedLoadConsumer*> consumers_;
  bool keepQualityNotes_;
  std::int64_t recordsBefore_ = 0;  // records handed on and dropped from the store
  int handedOn_ = 0;                // records of the store handed on
  std::array<std::int64_t, kOrbitSetKindCount> sets_{};
  std::int64_t messages_ = 0;
};

}  // namespace vantrel
