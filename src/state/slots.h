#pragma once
// Channel slots that code refers to by number: where the WOD and HRD ranges
// of the 94 slots begin and end. Each range holds its channels first, then
// slots without a channel.
namespace vantrel {

inline constexpr int kFirstWodSlot = 60;  // WOD channels 0..13 at 60..73
inline constexpr int kLastWodSlot = 84;
inline constexpr int kFirstHrdSlot = 85;  // HRD channels 0..6 at 85..91
inline constexpr int kLastHrdSlot = 93;

}  // namespace vantrel
