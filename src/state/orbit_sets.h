#pragma once
// The parts of a session that exist once per kind of orbit set, found through
// the kind's description: its sets in the store, its chunks under assembly,
// its selector, position label, group chart and caption.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>

#include "state/chart_state.h"
#include "state/decode_context.h"
#include "state/orbit_set_kind.h"
#include "state/telemetry_store.h"
#include "state/view_state.h"

namespace vantrel {

// One set of either kind: its time and its samples, channel by channel
// (channel[c][s] is sample s + 1 of channel c, for c below channels).
// OrbitSetView<std::uint16_t> fills a set with the integers its frames carry;
// OrbitSetView<const double> reads a set as its values.
template <class Value>
struct OrbitSetView;

template <>
struct OrbitSetView<std::uint16_t> {
  std::string* time = nullptr;
  std::int32_t* day = nullptr;
  std::uint16_t* missingChunks = nullptr;  // the chunks not received for the set (OrbitSetKind::sampleChunks)
  bool* calibrated = nullptr;              // whether reading applies the kind's curves
  std::array<std::span<std::uint16_t>, kMaxOrbitChannels> channel{};
  int channels = 0;
  int samples() const { return static_cast<int>(channel[0].size()); }
};

// The values of one channel of a stored set: its raw integers, calibrated by
// the channel's field as they are read when the set is calibrated (the same
// doubles the decode of the frames makes).
class SampleChannel {
 public:
  // Holds what it reads, so that it outlives the channel it came from.
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;  // yields values, not references
    using iterator_concept = std::forward_iterator_tag;
    using value_type = double;
    using difference_type = std::ptrdiff_t;
    using reference = double;
    iterator() = default;
    iterator(const std::uint16_t* raw, SampleField field) : raw_(raw), field_(field) {}
    double operator*() const { return CalibratedSample(field_, *raw_); }
    iterator& operator++() {
      ++raw_;
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++raw_;
      return before;
    }
    bool operator==(const iterator& other) const { return raw_ == other.raw_; }

   private:
    const std::uint16_t* raw_ = nullptr;
    SampleField field_{0, 0};
  };

  SampleChannel() = default;
  // field's curve applies when calibrated; otherwise the integers are the values.
  SampleChannel(std::span<const std::uint16_t> raw, SampleField field, bool calibrated) : raw_(raw), field_(field) {
    if (!calibrated) field_.curve = SampleCurve::None;
  }
  double operator[](std::size_t s) const { return CalibratedSample(field_, raw_[s]); }
  std::size_t size() const { return raw_.size(); }
  bool empty() const { return raw_.empty(); }
  iterator begin() const { return {raw_.data(), field_}; }
  iterator end() const { return {raw_.data() + raw_.size(), field_}; }
  std::span<const std::uint16_t> raw() const { return raw_; }
  // The field the values are read by (no curve when the set is not calibrated).
  SampleField field() const { return field_; }
  // Whether the values are the raw integers themselves (no curve applies).
  bool integers() const { return field_.curve == SampleCurve::None; }

 private:
  std::span<const std::uint16_t> raw_;
  SampleField field_{0, 0};
};

template <>
struct OrbitSetView<const double> {
  const std::string* time = nullptr;
  const std::int32_t* day = nullptr;
  const std::uint16_t* missingChunks = nullptr;  // as above
  std::array<SampleChannel, kMaxOrbitChannels> channel{};
  int channels = 0;
  int samples() const { return static_cast<int>(channel[0].size()); }
};

int SetCount(const TelemetryStore& store, const OrbitSetKind& kind);
bool CanAppendSet(const TelemetryStore& store, const OrbitSetKind& kind);
// Appends a set with an empty time and its samples left unwritten, for a
// caller that writes all of them at once; raises the store-full error when
// the store holds no more.
OrbitSetView<std::uint16_t> AppendSet(TelemetryStore& store, const OrbitSetKind& kind);
// Set n; an empty set for a number above the count.
OrbitSetView<const double> SetOf(const TelemetryStore& store, const OrbitSetKind& kind, int n);

// The chunk slots of a set under assembly, in the order of kind.chunkTypes.
std::span<BitSeq> SetChunks(DecodeContext& context, const OrbitSetKind& kind);
std::span<const BitSeq> SetChunks(const DecodeContext& context, const OrbitSetKind& kind);
// Refills the kind's chunk slots with zero bits, none of them received;
// ResetAllChunks both kinds'.
void ResetSetChunks(DecodeContext& context, const OrbitSetKind& kind);
void ResetAllChunks(DecodeContext& context);
// Stores a received chunk of the kind at its index among kind.chunkTypes.
void StoreChunk(DecodeContext& context, const OrbitSetKind& kind, int index, const BitSeq& bits);
void StoreChunk(DecodeContext& context, const OrbitSetKind& kind, int index, std::span<const std::uint8_t> bytes);
// The chunks not received since the kind's last completed set (or since its
// chunks were refilled), for the set being completed now; from here on none
// counts as received.
std::uint16_t TakeMissingChunks(DecodeContext& context, const OrbitSetKind& kind);

// The kind's controls: the set selector, the labels of the shown set's
// position, note and time, and the group chart with its caption.
ScrollBar& OrbitSetSelector(ViewState& view, const OrbitSetKind& kind);
const ScrollBar& OrbitSetSelector(const ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& OrbitSetPositionLabel(ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& OrbitSetNoteLabel(ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& OrbitSetTimeLabel(ViewState& view, const OrbitSetKind& kind);
// The kind's channel buttons are enabled: a set of the kind is held.
Tracked<bool>& OrbitChannelsEnabled(ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& GroupCaption(ViewState& view, const OrbitSetKind& kind);
Chart& GroupChart(ChartState& charts, const OrbitSetKind& kind);

}  // namespace vantrel
