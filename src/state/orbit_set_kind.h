#pragma once
// One description per kind of orbit-data set, WOD and HRD: the assembly of
// their payloads, their charts, their CSV export, the JSON output and the
// command line read it, so that one piece of code serves both kinds. The
// kinds differ on purpose wherever their values below differ.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "state/decode_context.h"
#include "state/frame_types.h"
#include "state/lux_curve.h"
#include "state/slots.h"
#include "state/telemetry_store.h"
#include "state/view_state.h"

namespace vantrel {

inline constexpr int kMaxOrbitChannels = kWodChannels;
inline constexpr int kMaxOrbitSamples = kWodSamples;

// What a calibrated set makes of a field's raw integer; raw sets keep it.
enum class SampleCurve : std::uint8_t {
  None,
  MseTemperature,  // -0.024 raw + base, but raw 0 stays 0
  Lux,             // the 10-bit lux curve
};

// The bits of one channel within a sample.
struct SampleField {
  std::uint8_t offset;
  std::uint8_t width;
  SampleCurve curve = SampleCurve::None;
  double base = 0;  // of MseTemperature
};

// The value a calibrated set holds for a field's raw integer; a raw set
// holds the integer itself.
inline double CalibratedSample(const SampleField& field, std::uint32_t raw) {
  switch (field.curve) {
    case SampleCurve::MseTemperature:
      return raw == 0 ? 0.0 : -0.024 * raw + field.base;
    case SampleCurve::Lux:
      return LuxFromRaw10(raw);
    case SampleCurve::None:
      break;
  }
  return raw;
}

// A chart of several channels of the shown set, drawn beside the chart of
// each of their slots: channels firstChannel on, one line per colour, each
// named by the channel label of its slot.
struct OrbitChartGroup {
  int firstChannel;
  std::span<const Rgb> colours;
  std::string_view caption;
};

struct OrbitSetKind {
  OrbitSetId id;
  std::string_view name;  // "WOD", in messages
  std::string_view key;   // "wod": the JSON key and the command-line option
  int channels;
  int samples;                          // per set
  int sampleBits;                       // one sample in the joined chunks
  std::span<const SampleField> fields;  // one per channel
  // The frame types whose payloads are the chunks of a set, in the order the
  // chunks are joined; the first one starts the chunks afresh.
  std::span<const int> chunkTypes;
  // Per sample (sample s at s - 1), the chunks whose bits its fields read:
  // bit i for the chunk of chunkTypes[i]. A sample that reads a chunk missing
  // from its set holds no received data.
  std::span<const std::uint16_t> sampleChunks;
  int completingType;     // calibrated: this chunk completes the set
  int rawCompletingType;  // raw: this chunk, starting the next set, completes the one before
  // raw: the completion writes the set position label too. HRD's never has
  // (users' scripts and screenshots of raw sessions show it so); the next move
  // of its selector sets the label from the scroll bar again.
  bool rawCompletionWritesPosition;
  int firstSlot;  // the slot of channel 0
  int lastSlot;   // the kind's slots go on past its channels up to here
  std::span<const OrbitChartGroup> groups;
  int rowSeconds;  // the rows of a set's chart count back from its time in these steps
  std::string_view csvFileName;
  std::string_view csvHeader;  // the export's first line, spaces as users' tools expect them
};

namespace orbit_set_detail {

inline constexpr Rgb kSteelBlue{70, 130, 180};
inline constexpr Rgb kDarkTurquoise{0, 206, 209};
inline constexpr Rgb kForestGreen{34, 139, 34};
inline constexpr Rgb kMaroon{176, 48, 96};
inline constexpr Rgb kDarkViolet{148, 0, 211};

inline constexpr Rgb kTemperatureColours[] = {kSteelBlue, kDarkTurquoise, kForestGreen, kMaroon};
inline constexpr Rgb kVoltageColours[] = {kSteelBlue, kMaroon, kForestGreen};
inline constexpr Rgb kSunSensorColours[] = {kSteelBlue, kDarkTurquoise, kForestGreen, kMaroon, kDarkViolet};

inline constexpr SampleCurve kMse = SampleCurve::MseTemperature;
inline constexpr SampleCurve kLux = SampleCurve::Lux;

inline constexpr std::array<SampleField, kWodChannels> kWodFields = {{
    {0, 12, kMse, 75.244},
    {12, 12, kMse, 74.75},
    {24, 12, kMse, 74.039},
    {36, 12, kMse, 75.987},
    {48, 10},
    {58, 10},
    {68, 10},
    {78, 10},
    {88, 16},
    {104, 16},
    {120, 16},
    {136, 16},
    {152, 16},
    {168, 16},
}};
inline constexpr std::array<SampleField, kHrdChannels> kHrdFields = {{
    {0, 10, kLux},
    {10, 10, kLux},
    {20, 10, kLux},
    {30, 10, kLux},
    {40, 10, kLux},
    {50, 15},
    {65, 15},
}};

// The chunks each sample's fields read, with every chunk kChunkBits long as
// a frame's payload is.
template <int Samples, std::size_t Channels>
constexpr std::array<std::uint16_t, Samples> ChunksOfSamples(int sampleBits,
                                                             const std::array<SampleField, Channels>& fields) {
  std::array<std::uint16_t, Samples> chunks{};
  for (int s = 0; s < Samples; ++s)
    for (const SampleField& f : fields) {
      if (f.width == 0) continue;
      const int first = s * sampleBits + f.offset;
      for (int c = first / kChunkBits; c <= (first + f.width - 1) / kChunkBits; ++c)
        chunks[s] = static_cast<std::uint16_t>(chunks[s] | 1u << c);
    }
  return chunks;
}

inline constexpr std::array<std::uint16_t, kWodSamples> kWodSampleChunks =
    ChunksOfSamples<kWodSamples>(184, kWodFields);
inline constexpr std::array<std::uint16_t, kHrdSamples> kHrdSampleChunks = ChunksOfSamples<kHrdSamples>(80, kHrdFields);
// Sample 9 straddles the first two WOD chunks; each HRD chunk holds 20 samples.
static_assert(kWodSampleChunks[7] == 0b1 && kWodSampleChunks[8] == 0b11 && kWodSampleChunks[103] == 1u << 11);
static_assert(kHrdSampleChunks[19] == 0b1 && kHrdSampleChunks[20] == 0b10 && kHrdSampleChunks[59] == 0b100);

inline constexpr OrbitChartGroup kWodGroups[] = {
    {0, kTemperatureColours, "WOD all MSE temps"},
    {4, kTemperatureColours, "WOD all panel temps"},
    {8, kVoltageColours, "WOD all solar voltages"},
};
inline constexpr OrbitChartGroup kHrdGroups[] = {
    {0, kSunSensorColours, "HRD all solar senors"},
};

}  // namespace orbit_set_detail

inline constexpr OrbitSetKind kWod{
    .id = OrbitSetId::Wod,
    .name = "WOD",
    .key = "wod",
    .channels = kWodChannels,
    .samples = kWodSamples,
    .sampleBits = 184,
    .fields = orbit_set_detail::kWodFields,
    .chunkTypes = kWodChunkTypes,
    .sampleChunks = orbit_set_detail::kWodSampleChunks,
    .completingType = kWodChunkTypes[11],
    .rawCompletingType = kWodChunkTypes[0],
    .rawCompletionWritesPosition = true,
    .firstSlot = kFirstWodSlot,
    .lastSlot = kLastWodSlot,
    .groups = orbit_set_detail::kWodGroups,
    .rowSeconds = 60,
    .csvFileName = "vantrel2_wod.csv",
    .csvHeader =
        "MSETemp1;MSETemp2;MSETemp3;MSETemp4;PanelTemp PX;PanelTemp MX;PanelTemp PY;PanelTemp MY;"
        "Panel Volt 1; Panel Volt 2; Panel Volt 3; Total Panel Curr; Battery Volt; Total System Curr",
};

inline constexpr OrbitSetKind kHrd{
    .id = OrbitSetId::Hrd,
    .name = "HRD",
    .key = "hrd",
    .channels = kHrdChannels,
    .samples = kHrdSamples,
    .sampleBits = 80,
    .fields = orbit_set_detail::kHrdFields,
    .chunkTypes = kHrdChunkTypes,
    .sampleChunks = orbit_set_detail::kHrdSampleChunks,
    .completingType = kHrdChunkTypes[2],
    .rawCompletingType = kHrdChunkTypes[0],
    .rawCompletionWritesPosition = false,
    .firstSlot = kFirstHrdSlot,
    .lastSlot = kLastHrdSlot,
    .groups = orbit_set_detail::kHrdGroups,
    .rowSeconds = 1,
    .csvFileName = "vantrel2_hrd.csv",
    .csvHeader = "Sun PX; Sun PY; Sun MY; Sun PZ; Sun MZ; Total Panel Curr; Battery Volt",
};

// Both kinds, in the order the outputs list them; a kind's place is its id.
inline constexpr std::array<const OrbitSetKind*, kOrbitSetKindCount> kOrbitSetKinds = {&kWod, &kHrd};

constexpr std::size_t KindIndex(const OrbitSetKind& kind) { return static_cast<std::size_t>(kind.id); }
static_assert(kOrbitSetKinds[KindIndex(kWod)] == &kWod && kOrbitSetKinds[KindIndex(kHrd)] == &kHrd);

// The position of a frame type among the kind's chunk types; -1 when the
// type carries no chunk of this kind.
constexpr int ChunkIndex(const OrbitSetKind& kind, int frameType) {
  for (std::size_t i = 0; i < kind.chunkTypes.size(); ++i)
    if (kind.chunkTypes[i] == frameType) return static_cast<int>(i);
  return -1;
}

// The mask of all of the kind's chunks.
constexpr std::uint16_t AllChunks(const OrbitSetKind& kind) {
  return static_cast<std::uint16_t>((1u << kind.chunkTypes.size()) - 1);
}

// Whether sample (1..samples) of a set whose chunks in missing were not
// received reads bits of one of them.
constexpr bool SampleMissing(const OrbitSetKind& kind, std::uint16_t missing, int sample) {
  return (kind.sampleChunks[static_cast<std::size_t>(sample - 1)] & missing) != 0;
}

// What the code reading a description relies on: the fields lie within a
// sample, the samples within the chunks, the channels within the slots and
// the groups within the channels, both completing types are chunk types,
// every sample has its chunks and a mask of 16 bits holds them.
constexpr bool IsConsistent(const OrbitSetKind& kind) {
  if (static_cast<int>(kind.fields.size()) != kind.channels || kind.channels > kMaxOrbitChannels) return false;
  if (kind.samples > kMaxOrbitSamples) return false;
  if (static_cast<int>(kind.sampleChunks.size()) != kind.samples || kind.chunkTypes.size() > 16) return false;
  for (const SampleField& f : kind.fields)
    if (f.offset + f.width > kind.sampleBits || f.width > 16) return false;  // sets keep samples in 16 bits
  if (kind.samples * kind.sampleBits > static_cast<int>(kind.chunkTypes.size()) * kChunkBits) return false;
  if (kind.firstSlot + kind.channels - 1 > kind.lastSlot) return false;
  for (const OrbitChartGroup& g : kind.groups)
    if (g.firstChannel + static_cast<int>(g.colours.size()) > kind.channels) return false;
  return ChunkIndex(kind, kind.completingType) >= 0 && ChunkIndex(kind, kind.rawCompletingType) >= 0;
}
static_assert(IsConsistent(kWod) && IsConsistent(kHrd));
static_assert(kWod.lastSlot < kHrd.firstSlot);

// The kind whose chunks frameType carries; nullptr for a type of neither.
constexpr const OrbitSetKind* KindOfChunkType(int frameType) {
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    if (ChunkIndex(*kind, frameType) >= 0) return kind;
  return nullptr;
}

// The kind whose slots hold slot; nullptr for any other slot.
constexpr const OrbitSetKind* KindOfSlot(int slot) {
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    if (slot >= kind->firstSlot && slot <= kind->lastSlot) return kind;
  return nullptr;
}

// The group whose channels' slots hold slot; nullptr for a slot of no group.
constexpr const OrbitChartGroup* GroupOfSlot(const OrbitSetKind& kind, int slot) {
  for (const OrbitChartGroup& group : kind.groups) {
    const int first = kind.firstSlot + group.firstChannel;
    if (slot >= first && slot < first + static_cast<int>(group.colours.size())) return &group;
  }
  return nullptr;
}

}  // namespace vantrel
