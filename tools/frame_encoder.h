#pragma once
// Encoding of simulated telemetry into 256-byte frames: the real-time blocks
// of both satellites, WOD and HRD sets cut into payload chunks, and message
// payloads. Physical values are turned into raw integers by inverting the
// calibration curves (nearest raw value, clamped to the field width).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantrel::gen {

using FrameBytes = std::array<std::uint8_t, 256>;
using Payload = std::array<std::uint8_t, 200>;

inline constexpr int kFirstSatelliteSlots = 58;  // real-time slots 0..57
inline constexpr int kAllSlots = 60;
inline constexpr int kWodSampleCount = 104;
inline constexpr int kWodChannelCount = 14;
inline constexpr int kHrdSampleCount = 60;
inline constexpr int kHrdChannelCount = 7;
inline constexpr int kHrdLuxChannelCount = 5;

// MSB-first bit writer over a byte buffer; positions are 0-based.
class BitWriter {
 public:
  explicit BitWriter(std::size_t bytes) : bytes_(bytes, 0) {}
  // Writes the low `width` bits of value at pos, most significant bit first.
  void Put(std::size_t pos, unsigned width, std::uint32_t value);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// How a first-satellite real-time field turns its raw value into a double.
enum class Curve { Unsigned, Signed8, Lux, Linear, Power, PaTemp, AntennaTemp };

struct RealtimeField {
  int firstBit;  // 1-based position in the 440-bit block
  int width;
  Curve curve;
  double a = 0, b = 0;  // Linear: a + b * raw
};

// The first satellite's real-time layout, slots 0..57.
const std::array<RealtimeField, kFirstSatelliteSlots>& FirstSatelliteLayout();

// The double a raw field value decodes to.
double FieldValue(const RealtimeField& field, std::uint32_t raw);
// The raw value whose decoded double lies nearest to value, within the width.
std::uint32_t NearestRaw(const RealtimeField& field, double value);
// Half the step between neighbouring decoded values around value: the
// largest error the rounding to a raw value may leave. NaN when value lies
// outside the range the field can express.
double HalfStep(const RealtimeField& field, double value);

// Real-time block of the first satellite from intended values of slots 0..57.
// The header byte is 0x80 | frameType.
FrameBytes EncodeFirstSatelliteFrame(int frameType, const std::array<double, kFirstSatelliteSlots>& values,
                                     const Payload& payload);

// Raw integers of the second satellite's real-time slots (0..56, 58, 59; slot
// 57 is derived). spare fills the 20 block bits that no slot reads.
FrameBytes EncodeSecondSatelliteFrame(int frameType, const std::array<std::uint32_t, kAllSlots>& raws,
                                      std::uint32_t spare, const Payload& payload);
// The field width of a second-satellite slot (0 for the derived slot 57).
int SecondSatelliteWidth(int slot);

// WOD: 104 samples x 14 raw fields -> 12 payload chunks (frame types 0..11).
using WodRaw = std::array<std::array<std::uint32_t, kWodChannelCount>, kWodSampleCount>;
std::array<Payload, 12> PackWod(const WodRaw& raws);
// HRD: 60 samples x 7 raw fields -> 3 payload chunks (frame types 12, 16, 20).
using HrdRaw = std::array<std::array<std::uint32_t, kHrdChannelCount>, kHrdSampleCount>;
std::array<Payload, 3> PackHrd(const HrdRaw& raws);

// WOD MSE temperatures (channels 0..3): -0.024 raw + base, raw 0 kept as 0.
double MseTempBase(int channel);
std::uint32_t MseTempRaw(int channel, double celsius);
double MseTempValue(int channel, std::uint32_t raw);
// Sun sensor illuminance: the 10-bit raw whose LuxFromRaw is nearest.
std::uint32_t LuxRaw(double lux);

// ASCII text padded with 0x00 bytes (cut at 200 characters).
Payload TextPayload(std::string_view text);

}  // namespace vantrel::gen
