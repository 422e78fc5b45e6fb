#pragma once
// What the six type bits of a frame header say its payload carries, in one
// table: the chunks of the WOD and HRD sets, the fitter messages FM1..FM8,
// and type 23, which the other decoder's logs write as text.
#include <array>
#include <cstdint>
#include <string_view>

namespace vantrel {

enum class FrameContent : std::uint8_t { Other, WodChunk, HrdChunk, FitterMessage, LoggedText };

// The kinds of orbit-data set whose chunks the frames carry (described in
// orbit_set_kind.h).
enum class OrbitSetId : std::uint8_t { Wod, Hrd };
inline constexpr int kOrbitSetKindCount = static_cast<int>(OrbitSetId::Hrd) + 1;  // Hrd is the last

// Types 0..11 carry the twelve chunks of a WOD set in order.
inline constexpr int kWodChunkTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// The three chunks of an HRD set.
inline constexpr int kHrdChunkTypes[] = {12, 16, 20};
// The fitter messages FM1..FM8, in the order of their numbers.
inline constexpr int kFitterMessageTypes[] = {13, 14, 15, 17, 18, 19, 21, 22};
inline constexpr std::string_view kFitterPrefixes[] = {
    "FM1: ", "FM2: ", "FM3: ", "FM4: ", "FM5: ", "FM6: ", "FM7: ", "FM8: "};
// Logged as text like a message, but without a prefix: never shown.
inline constexpr int kLoggedTextType = 23;

inline constexpr int kFrameTypeCount = 64;  // six header bits

struct FrameTypeInfo {
  FrameContent content = FrameContent::Other;
  std::string_view messagePrefix;  // of a fitter message, else empty
};

inline constexpr std::array<FrameTypeInfo, kFrameTypeCount> kFrameTypeTable = [] {
  std::array<FrameTypeInfo, kFrameTypeCount> table{};
  for (int t : kWodChunkTypes) table[t].content = FrameContent::WodChunk;
  for (int t : kHrdChunkTypes) table[t].content = FrameContent::HrdChunk;
  for (std::size_t i = 0; i < std::size(kFitterMessageTypes); ++i)
    table[kFitterMessageTypes[i]] = {FrameContent::FitterMessage, kFitterPrefixes[i]};
  table[kLoggedTextType].content = FrameContent::LoggedText;
  return table;
}();

// Types outside 0..63 (a log may write any number) carry nothing known.
constexpr FrameTypeInfo FrameTypeOf(int frameType) {
  return frameType >= 0 && frameType < kFrameTypeCount ? kFrameTypeTable[frameType] : FrameTypeInfo{};
}

}  // namespace vantrel
