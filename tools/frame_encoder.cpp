/*
 * Turns simulated telemetry into 256-byte frames, each made of one header byte, a 55-byte
 * real-time block written bit by bit through BitWriter, and a 200-byte payload. First-satellite
 * values are doubles: each one is mapped to the nearest raw integer through its field layout and
 * calibration curve. Second-satellite slots arrive already raw and are only clamped to their
 * widths before being placed at fixed block bits. WOD and HRD sample sets are packed back to back
 * into one bit stream and cut into 200-byte payload chunks. Layouts and nonlinear curve tables are
 * function-local statics built on first use.
 */
#include "frame_encoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "decode/curves.h"

namespace vantrel::gen {
namespace {

constexpr int kRealtimeOffset = 1;  // block bit 1 is bit 7 of frame byte 1
constexpr int kRealtimeBytes = 55;
// The payload starts right after the block (1 + 55 = 56) and runs 200 bytes to the end of the
// 256-byte frame.
constexpr int kPayloadOffset = 56;
// 184 is the sum of kWodWidths (4×12 + 4×10 + 6×16); 104 samples take 2392 bytes, so the last 8 of
// the 2400 chunk bytes stay zero.
constexpr int kWodSampleBits = 184;
// 80 is the sum of kHrdWidths (5×10 + 2×15); 60 samples fill exactly 600 bytes, which is three
// chunks.
constexpr int kHrdSampleBits = 80;
constexpr std::array<int, kWodChannelCount> kWodWidths = {12, 12, 12, 12, 10, 10, 10, 10, 16, 16, 16, 16, 16, 16};
constexpr std::array<int, kHrdChannelCount> kHrdWidths = {10, 10, 10, 10, 10, 15, 15};
constexpr std::array<double, 4> kMseBases = {75.244, 74.75, 74.039, 75.987};

// Gives the all-ones value of a width, used as the clamp bound, for example 1023 for width 10.
// Widths of 32 and above are handled separately because shifting 1u by 32 is undefined.
std::uint32_t MaxRaw(int width) { return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

// Decoded values of every raw value of a curve field, built once per field.
const std::vector<double>& CurveTable(const RealtimeField& field) {
  // Tables are filled lazily, and the entries are indexed directly by raw value; a width-10 field
  // gets 1024 of them.
  static std::array<std::vector<double>, 7> tables[11];  // [width][curve]; widths up to 10
  std::vector<double>& table = tables[field.width][static_cast<int>(field.curve)];
  if (table.empty()) {
    table.resize(std::size_t{1} << field.width);
    for (std::uint32_t x = 0; x < table.size(); ++x) table[x] = FieldValue(field, x);
  }
  return table;
}

// Second satellite: (slot, first block bit, width); slot 57 has no bits.
struct RawPlace {
  int slot, firstBit, width;
};
// Each entry places raws[slot] at its block bit. Entries run in block-bit order, not slot order,
// so slots 55, 56, 58 and 59 come before slot 42.
const std::vector<RawPlace>& SecondSatellitePlaces() {
  static const std::vector<RawPlace> places = [] {
    std::vector<RawPlace> p = {{0, 1, 1}};
    // Slots 1..12 are 10 bits each, starting at bit 2. Slot 12 starts at bit 112 and ends at 121,
    // just before slot 13.
    for (int n = 1; n <= 12; ++n) p.push_back({n, 10 * n - 8, 10});
    const std::vector<RawPlace> middle = {{13, 122, 8}, {14, 130, 1}, {15, 131, 8}, {16, 139, 8},
                                          {17, 147, 8}, {18, 155, 1}, {19, 156, 8}, {20, 164, 8},
                                          {21, 172, 8}, {22, 180, 1}, {23, 181, 8}, {24, 189, 8},
                                          {25, 197, 8}, {26, 205, 1}, {27, 206, 8}, {28, 214, 12}};
    p.insert(p.end(), middle.begin(), middle.end());
    // Slots 29..39 take 8 bits each from bit 226 (8×29−6), right after slot 28's bits 214..225.
    // Slot 39 ends at bit 313, just before slot 40.
    for (int n = 29; n <= 39; ++n) p.push_back({n, 8 * n - 6, 8});
    const std::vector<RawPlace> tail = {{40, 314, 3},  {41, 317, 12}, {55, 329, 12}, {56, 341, 12}, {58, 353, 1},
                                        {59, 354, 1},  {42, 355, 3},  {43, 358, 1},  {44, 359, 2},  {45, 361, 1},
                                        {46, 362, 1},  {47, 363, 3},  {48, 366, 3},  {49, 369, 8},  {50, 377, 8},
                                        {51, 405, 24}, {52, 429, 6},  {53, 435, 5},  {54, 440, 1}};
    p.insert(p.end(), tail.begin(), tail.end());
    return p;
  }();
  return places;
}
// Bits 385..404 lie between slot 50 (377..384) and slot 51 (405..428). This is the one gap in the
// place list, so the places plus the spare bits cover all 440 bits.
constexpr int kSpareFirstBit = 385;
constexpr int kSpareWidth = 20;

// Converts a 1-based block bit into BitWriter's 0-based position.
void PutBlock(BitWriter& block, int firstBit, int width, std::uint32_t raw) {
  block.Put(static_cast<std::size_t>(firstBit - 1), static_cast<unsigned>(width), raw);
}

// Puts the header in byte 0, the 55 block bytes in bytes 1..55 and the payload in bytes 56..255.
FrameBytes Assemble(std::uint8_t header, const BitWriter& block, const Payload& payload) {
  FrameBytes frame{};
  frame[0] = header;
  std::copy(block.bytes().begin(), block.bytes().end(), frame.begin() + kRealtimeOffset);
  std::copy(payload.begin(), payload.end(), frame.begin() + kPayloadOffset);
  return frame;
}

}  // namespace

// Bit i of the field goes to position pos+i, taking value's bits from the top of width downward.
// Within a byte, position 0 is the 0x80 bit. Example: pos 9, width 3, value 5 (101) sets bits 0x40
// and 0x10 of byte 1 and clears 0x20. Bits are both set and cleared, so a rewrite overwrites what
// was there, and at() throws if the field runs past the buffer.
void BitWriter::Put(std::size_t pos, unsigned width, std::uint32_t value) {
  for (unsigned i = 0; i < width; ++i) {
    const std::size_t p = pos + i;
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (p % 8));
    if ((value >> (width - 1 - i)) & 1u)
      bytes_.at(p / 8) |= mask;
    else
      bytes_.at(p / 8) &= static_cast<std::uint8_t>(~mask);
  }
}

const std::array<RealtimeField, kFirstSatelliteSlots>& FirstSatelliteLayout() {
  static const std::array<RealtimeField, kFirstSatelliteSlots> layout = [] {
    std::array<RealtimeField, kFirstSatelliteSlots> f{};
    // bit starts at 1 and advances by each width, so a field's firstBit is the sum of the widths
    // before it. The 58 fields end exactly at bit 440, filling the 55-byte block.
    int slot = 0, bit = 1;
    auto add = [&](int width, Curve curve, double a = 0, double b = 0) {
      f[slot++] = RealtimeField{bit, width, curve, a, b};
      bit += width;
    };
    for (int i = 0; i < 8; ++i) add(16, Curve::Unsigned);  // solar volts, currents, battery, counters
    for (int i = 0; i < 4; ++i) add(8, Curve::Signed8);    // boost converter and battery temperatures
    for (int i = 0; i < 4; ++i) add(8, Curve::Unsigned);   // latch-ups, reset cause, PPT mode
    for (int i = 0; i < 3; ++i) add(10, Curve::Lux);       // sun sensors
    add(10, Curve::Linear, 158.239, -0.2073);              // solar panel temperatures
    add(10, Curve::Linear, 159.227, -0.2083);
    add(10, Curve::Linear, 158.656, -0.2076);
    add(10, Curve::Linear, 159.045, -0.2087);
    add(10, Curve::Linear, 0, 4);            // 3v3 bus voltage
    add(10, Curve::Unsigned);                // 3v3 bus current
    add(10, Curve::Linear, 0, 6);            // 5v0 bus voltage
    add(8, Curve::Unsigned);                 // receiver Doppler
    add(8, Curve::Unsigned);                 // receiver RSSI
    add(8, Curve::Linear, 193.672, -0.857);  // RF temperature
    add(8, Curve::Linear, 0, 0.636);         // RX current
    add(8, Curve::Linear, 0, 0.636);         // TX current 3.3 V
    add(8, Curve::Linear, 0, 1.272);         // TX current 5 V
    add(8, Curve::Power);                    // reverse power
    add(8, Curve::Power);                    // forward power
    add(8, Curve::PaTemp);
    add(8, Curve::Linear, 2.5435, 0.5496);  // PA current
    add(8, Curve::AntennaTemp);
    add(8, Curve::AntennaTemp);
    for (int i = 0; i < 4; ++i) add(1, Curve::Unsigned);   // antenna deployment
    add(24, Curve::Unsigned);                              // sequence number
    add(6, Curve::Unsigned);                               // DTMF command count
    add(5, Curve::Unsigned);                               // DTMF last command
    for (int i = 0; i < 13; ++i) add(1, Curve::Unsigned);  // flags
    return f;
  }();
  return layout;
}

// Nonlinear curves pass the raw value as a double to the decode functions, while Linear uses the
// field's a and b. For example, a = 0 and b = 4 decode raw 825 to 3300.
double FieldValue(const RealtimeField& field, std::uint32_t raw) {
  const double x = raw;
  switch (field.curve) {
    case Curve::Unsigned:
      return x;
    case Curve::Signed8:
      return raw < 127 ? x : x - 255;
    case Curve::Lux:
      return LuxFromRaw(x);
    case Curve::Linear:
      return field.a + field.b * x;
    case Curve::Power:
      return PowerFromRaw(x);
    case Curve::PaTemp:
      return PaTempFromRaw(x);
    case Curve::AntennaTemp:
      return AntennaTempFromRaw(x);
  }
  return 0;
}

// Unsigned, Signed8 and Linear are inverted in closed form. Other curves scan the whole CurveTable
// for the smallest absolute difference, and the strict comparison keeps the lowest raw on ties.
std::uint32_t NearestRaw(const RealtimeField& field, double value) {
  const std::uint32_t max = MaxRaw(field.width);
  const auto clampRound = [&](double x) -> std::uint32_t {
    // The test is written as !(x > 0) so that NaN, zero and negatives all give 0; values at or
    // above the width's maximum saturate to it.
    if (!(x > 0)) return 0;
    return x >= max ? max : static_cast<std::uint32_t>(std::lround(x));
  };
  switch (field.curve) {
    case Curve::Unsigned:
      return clampRound(value);
    case Curve::Signed8: {
      const long v = std::clamp(std::lround(value), -128L, 126L);
      return static_cast<std::uint32_t>(v >= 0 ? v : v + 255);
    }
    case Curve::Linear:
      // Inverts a + b·raw. With a negative b, for example a = 158.239 and b = −0.2073, the value
      // 25 gives 642.7, which rounds to 643.
      return clampRound((value - field.a) / field.b);
    default:
      break;
  }
  const std::vector<double>& table = CurveTable(field);
  std::uint32_t best = 0;
  for (std::uint32_t x = 1; x < table.size(); ++x)
    if (std::fabs(table[x] - value) < std::fabs(table[best] - value)) best = x;
  return best;
}

// The step is 1 for Unsigned and Signed8 and |b| for Linear. Table curves take the widest half gap
// among the adjacent raw pairs whose decoded values bracket value, so a value sitting on a shared
// point reports the larger of its neighbouring gaps.
double HalfStep(const RealtimeField& field, double value) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double max = MaxRaw(field.width);
  const auto inside = [&](double lo, double hi) { return value >= std::min(lo, hi) && value <= std::max(lo, hi); };
  switch (field.curve) {
    case Curve::Unsigned:
      return inside(0, max) ? 0.5 : nan;
    case Curve::Signed8:
      return inside(-128, 126) ? 0.5 : nan;
    case Curve::Linear:
      // The range runs from the value at raw 0 to the value at raw max; inside orders the two ends
      // itself, so a negative b still gives a valid interval.
      return inside(field.a, field.a + field.b * max) ? std::fabs(field.b) / 2 : nan;
    default:
      break;
  }
  const std::vector<double>& table = CurveTable(field);
  double half = nan;
  for (std::size_t x = 0; x + 1 < table.size(); ++x)
    if (inside(table[x], table[x + 1])) {
      const double h = std::fabs(table[x + 1] - table[x]) / 2;
      half = std::isnan(half) ? h : std::max(half, h);
    }
  return half;
}

FrameBytes EncodeFirstSatelliteFrame(int frameType, const std::array<double, kFirstSatelliteSlots>& values,
                                     const Payload& payload) {
  BitWriter block(kRealtimeBytes);
  const auto& layout = FirstSatelliteLayout();
  // Each value becomes its nearest raw, which NearestRaw already keeps within the field width.
  for (int slot = 0; slot < kFirstSatelliteSlots; ++slot)
    PutBlock(block, layout[slot].firstBit, layout[slot].width, NearestRaw(layout[slot], values[slot]));
  // frameType is masked to 6 bits so it cannot touch the 0x80 satellite marker in the header.
  return Assemble(static_cast<std::uint8_t>(0x80 | (frameType & 0x3F)), block, payload);
}

// Searches the place list in order and returns 0 for slot 57 or for any slot number that is not
// listed.
int SecondSatelliteWidth(int slot) {
  for (const RawPlace& place : SecondSatellitePlaces())
    if (place.slot == slot) return place.width;
  return 0;
}

FrameBytes EncodeSecondSatelliteFrame(int frameType, const std::array<std::uint32_t, kAllSlots>& raws,
                                      std::uint32_t spare, const Payload& payload) {
  BitWriter block(kRealtimeBytes);
  for (const RawPlace& place : SecondSatellitePlaces())
    PutBlock(block, place.firstBit, place.width, std::min(raws[place.slot], MaxRaw(place.width)));
  // spare is masked rather than clamped, so only its low 20 bits are kept.
  PutBlock(block, kSpareFirstBit, kSpareWidth, spare & MaxRaw(kSpareWidth));
  return Assemble(static_cast<std::uint8_t>(0x40 | (frameType & 0x3F)), block, payload);
}

// Samples packed back to back, each field at its width, then cut into
// 200-byte payloads.
template <std::size_t Chunks, typename Raws, std::size_t Channels>
std::array<Payload, Chunks> PackSamples(const Raws& raws, const std::array<int, Channels>& widths, int sampleBits) {
  // Sample s starts at bit s·sampleBits, and its channels follow one another in order at their
  // widths.
  BitWriter bits(Chunks * 200);
  for (std::size_t s = 0; s < raws.size(); ++s) {
    std::size_t pos = s * static_cast<std::size_t>(sampleBits);
    for (std::size_t c = 0; c < Channels; ++c) {
      bits.Put(pos, widths[c], std::min(raws[s][c], MaxRaw(widths[c])));
      pos += widths[c];
    }
  }
  std::array<Payload, Chunks> chunks{};
  // Chunk i holds bytes 200i through 200i+199 of the stream.
  for (std::size_t i = 0; i < Chunks; ++i) std::copy_n(bits.bytes().begin() + i * 200, 200, chunks[i].begin());
  return chunks;
}

std::array<Payload, 12> PackWod(const WodRaw& raws) { return PackSamples<12>(raws, kWodWidths, kWodSampleBits); }

std::array<Payload, 3> PackHrd(const HrdRaw& raws) { return PackSamples<3>(raws, kHrdWidths, kHrdSampleBits); }

double MseTempBase(int channel) { return kMseBases.at(channel); }

// A celsius of exactly 0 encodes as raw 0, which MseTempValue reads back as 0. Any other
// temperature is clamped into 1..4095, so it never collides with that case. Example: channel 0 at
// 20 °C gives (75.244 − 20)/0.024 = 2301.8, which becomes raw 2302.
std::uint32_t MseTempRaw(int channel, double celsius) {
  if (celsius == 0) return 0;
  const double raw = std::round((MseTempBase(channel) - celsius) / 0.024);
  return static_cast<std::uint32_t>(std::clamp(raw, 1.0, 4095.0));
}

double MseTempValue(int channel, std::uint32_t raw) { return raw == 0 ? 0.0 : -0.024 * raw + MseTempBase(channel); }

std::uint32_t LuxRaw(double lux) {
  // Only the width of 10 and the Lux curve matter to NearestRaw here; firstBit plays no part.
  static const RealtimeField kSunSensor{1, 10, Curve::Lux};
  return NearestRaw(kSunSensor, lux);
}

Payload TextPayload(std::string_view text) {
  Payload payload{};
  // Bytes beyond 200 are dropped, and shorter text leaves the remaining bytes zero from
  // value-initialisation.
  std::copy_n(text.begin(), std::min(text.size(), payload.size()), payload.begin());
  return payload;
}

}  // namespace vantrel::gen
