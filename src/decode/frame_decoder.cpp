#include "decode/frame_decoder.h"

#include <array>
#include <span>

#include "decode/bit_text.h"
#include "decode/curves.h"
#include "decode/payload_assembler.h"
#include "state/errors.h"

namespace vantrel {
namespace {

constexpr int kPayloadOffset = 56;
constexpr int kRealtimeOffset = 1;
constexpr int kRealtimeBytes = 55;

// How a real-time field becomes a value.
enum class Rule { U, S8, Lux, Linear, Power, PaTemp, AntennaTemp };

struct Field {
  std::uint16_t firstBit;  // 1-based position in the 440-bit block
  std::uint8_t width;
  Rule rule;
  double a = 0, b = 0;  // Linear: a + b * x
};

// Slots 0..57 in order; the fields follow each other without gaps.
constexpr std::array<Field, 58> kFields = [] {
  std::array<Field, 58> f{};
  int slot = 0;
  int bit = 1;
  auto add = [&](int width, Rule rule, double a = 0, double b = 0) {
    f[slot++] = Field{static_cast<std::uint16_t>(bit), static_cast<std::uint8_t>(width), rule, a, b};
    bit += width;
  };
  for (int i = 0; i < 8; ++i) add(16, Rule::U);                 // 0..7
  for (int i = 0; i < 4; ++i) add(8, Rule::S8);                 // 8..11
  for (int i = 0; i < 4; ++i) add(8, Rule::U);                  // 12..15
  for (int i = 0; i < 3; ++i) add(10, Rule::Lux);               // 16..18
  add(10, Rule::Linear, 158.239, -0.2073);                      // 19
  add(10, Rule::Linear, 159.227, -0.2083);                      // 20
  add(10, Rule::Linear, 158.656, -0.2076);                      // 21
  add(10, Rule::Linear, 159.045, -0.2087);                      // 22
  add(10, Rule::Linear, 0, 4);                                  // 23
  add(10, Rule::U);                                             // 24
  add(10, Rule::Linear, 0, 6);                                  // 25
  add(8, Rule::U);                                              // 26
  add(8, Rule::U);                                              // 27
  add(8, Rule::Linear, 193.672, -0.857);                        // 28
  add(8, Rule::Linear, 0, 0.636);                               // 29
  add(8, Rule::Linear, 0, 0.636);                               // 30
  add(8, Rule::Linear, 0, 1.272);                               // 31
  add(8, Rule::Power);                                          // 32
  add(8, Rule::Power);                                          // 33
  add(8, Rule::PaTemp);                                         // 34
  add(8, Rule::Linear, 2.5435, 0.5496);                         // 35
  add(8, Rule::AntennaTemp);                                    // 36
  add(8, Rule::AntennaTemp);                                    // 37
  for (int i = 0; i < 4; ++i) add(1, Rule::U);                  // 38..41
  add(24, Rule::U);                                             // 42
  add(6, Rule::U);                                              // 43
  add(5, Rule::U);                                              // 44
  for (int i = 0; i < 13; ++i) add(1, Rule::U);                 // 45..57
  return f;
}();
static_assert(kFields[57].firstBit == 440 && kFields[57].width == 1, "the fields fill the 440-bit block");

// The curves evaluated once per raw value, so the hot path does no pow().
template <std::size_t N>
std::array<double, N> Tabulate(double (*curve)(double)) {
  std::array<double, N> table{};
  for (std::size_t x = 0; x < N; ++x) table[x] = curve(static_cast<double>(x));
  return table;
}

double Convert(const Field& field, std::uint32_t x) {
  static const auto kLux = Tabulate<1024>(LuxFromRaw);
  static const auto kPower = Tabulate<256>(PowerFromRaw);
  static const auto kPaTemp = Tabulate<256>(PaTempFromRaw);
  static const auto kAntenna = Tabulate<256>(AntennaTempFromRaw);
  switch (field.rule) {
    case Rule::U: return x;
    case Rule::S8: return Signed8(x);
    case Rule::Lux: return kLux[x];
    case Rule::Linear: return field.a + field.b * x;
    case Rule::Power: return kPower[x];
    case Rule::PaTemp: return kPaTemp[x];
    case Rule::AntennaTemp: return kAntenna[x];
  }
  return 0;
}

}  // namespace

void PreparePayload(TelemetryStore& store) {
  const std::span<const std::uint8_t> payload(store.frameBytes.data() + kPayloadOffset, kFrameBytes - kPayloadOffset);
  store.fitterText.clear();
  for (std::uint8_t byte : payload)
    if (byte >= 20 && byte <= 126) store.fitterText.push_back(static_cast<char>(byte));
  store.bitBuffer.AssignBytes(payload);
}

void DecodeRealtimeBlock(TelemetryStore& store, RealtimeRecord& record) {
  store.bitBuffer.AssignBytes(std::span<const std::uint8_t>(store.frameBytes.data() + kRealtimeOffset, kRealtimeBytes));
  for (std::size_t slot = 0; slot < kFields.size(); ++slot) {
    const Field& field = kFields[slot];
    record.values[slot] = Convert(field, store.bitBuffer.Read(field.firstBit - 1u, field.width));
  }
}

bool DecodeFrame(Session& session, const ProgressStep& progress) {
  TelemetryStore& store = session.store;
  const std::uint8_t header = store.frameBytes[0];
  if (!IsFirstSatelliteHeader(header)) return false;
  PreparePayload(store);
  store.frameType = static_cast<std::int16_t>(header & 0x3F);
  AssemblePayloadKeepingRecords(session);
  RealtimeRecord& record = store.AppendRecord();
  record.time = store.frameTimeText;
  if (progress) progress();
  DecodeRealtimeBlock(store, record);
  return true;
}

}  // namespace vantrel
