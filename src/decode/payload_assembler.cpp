#include "decode/payload_assembler.h"

#include <array>

#include "decode/curves.h"
#include "state/errors.h"

namespace vantrel {
namespace {

constexpr int kWodSampleBits = 184;
constexpr int kHrdSampleBits = 80;

struct SampleField {
  std::uint8_t offset;
  std::uint8_t width;
  double tempBase;  // 12-bit MSE temperatures: -0.024 raw + base, 0 kept as 0
};

constexpr std::array<SampleField, kWodChannels> kWodFields = {{
    {0, 12, 75.244}, {12, 12, 74.75}, {24, 12, 74.039}, {36, 12, 75.987},
    {48, 10, 0}, {58, 10, 0}, {68, 10, 0}, {78, 10, 0},
    {88, 16, 0}, {104, 16, 0}, {120, 16, 0}, {136, 16, 0}, {152, 16, 0}, {168, 16, 0},
}};

constexpr std::array<SampleField, kHrdChannels> kHrdFields = {{
    {0, 10, 0}, {10, 10, 0}, {20, 10, 0}, {30, 10, 0}, {40, 10, 0}, {50, 15, 0}, {65, 15, 0},
}};
constexpr int kHrdLuxChannels = 5;

bool CompleteWodSet(Session& session) {
  TelemetryStore& store = session.store;
  if (!store.CanAppendWodSet()) return false;
  WodSet& set = store.AppendWodSet();
  set.time = session.decode.frameTimeText;
  UnpackWodSamples(JoinWodChunks(session.decode), set, true);
  session.view.wodSetSelector.SetMax(store.wodCount());
  session.view.wodSetPosition = SetPositionText(session.view.wodSetSelector);
  return true;
}

bool CompleteHrdSet(Session& session) {
  TelemetryStore& store = session.store;
  if (!store.CanAppendHrdSet()) return false;
  HrdSet& set = store.AppendHrdSet();
  set.time = session.decode.frameTimeText;
  UnpackHrdSamples(JoinHrdChunks(session.decode), set, true);
  session.view.hrdSetSelector.SetMax(store.hrdCount());
  session.view.hrdSetPosition = SetPositionText(session.view.hrdSetSelector);
  return true;
}

}  // namespace

BitSeq JoinWodChunks(const DecodeContext& context) {
  BitSeq joined;
  for (const BitSeq& chunk : context.wodChunks) joined.Append(chunk);
  return joined;
}

BitSeq JoinHrdChunks(const DecodeContext& context) {
  BitSeq joined;
  for (int i = 1; i <= kHrdChunkCount; ++i) joined.Append(context.hrdChunks[i]);
  return joined;
}

void UnpackWodSamples(const BitSeq& joined, WodSet& set, bool calibrated) {
  for (int s = 0; s < kWodSamples; ++s) {
    const std::size_t start = static_cast<std::size_t>(s) * kWodSampleBits;
    for (int c = 0; c < kWodChannels; ++c) {
      const SampleField& f = kWodFields[c];
      const std::uint32_t raw = joined.Read(start + f.offset, f.width);
      double value = raw;
      if (calibrated && f.tempBase != 0) value = raw == 0 ? 0.0 : -0.024 * raw + f.tempBase;
      set.samples[c][s] = value;
    }
  }
}

void UnpackHrdSamples(const BitSeq& joined, HrdSet& set, bool calibrated) {
  for (int s = 0; s < kHrdSamples; ++s) {
    const std::size_t start = static_cast<std::size_t>(s) * kHrdSampleBits;
    for (int c = 0; c < kHrdChannels; ++c) {
      const SampleField& f = kHrdFields[c];
      const std::uint32_t raw = joined.Read(start + f.offset, f.width);
      set.samples[c][s] = calibrated && c < kHrdLuxChannels ? LuxFromRaw10(raw) : static_cast<double>(raw);
    }
  }
}

std::string_view FitterPrefix(int frameType) {
  switch (frameType) {
    case 13: return "FM1: ";
    case 14: return "FM2: ";
    case 15: return "FM3: ";
    case 17: return "FM4: ";
    case 18: return "FM5: ";
    case 19: return "FM6: ";
    case 21: return "FM7: ";
    case 22: return "FM8: ";
    default: return {};
  }
}

void AppendFitterMessage(Session& session, std::string_view prefix, std::string_view text) {
  std::string message;
  message.reserve(prefix.size() + text.size() + 4);
  message.append(prefix).append(text).append("\r\n\r\n");
  session.view.fitterMessages.Append(message);
}

bool TryAssemblePayload(Session& session) {
  DecodeContext& context = session.decode;
  const int type = context.frameType;
  if (type >= 0 && type <= 11) {
    if (type == 0) ResetWodChunks(context);
    context.wodChunks[type] = context.bitBuffer;
    return type != 11 || CompleteWodSet(session);
  }
  switch (type) {
    case 12:
      ResetHrdChunks(context);
      context.hrdChunks[1] = context.bitBuffer;
      return true;
    case 16:
      context.hrdChunks[2] = context.bitBuffer;
      return true;
    case 20:
      context.hrdChunks[3] = context.bitBuffer;
      return CompleteHrdSet(session);
    default:
      break;
  }
  const std::string_view prefix = FitterPrefix(type);
  if (!prefix.empty() && !context.fitterText.empty()) AppendFitterMessage(session, prefix, context.fitterText);
  return true;
}

void AssemblePayload(Session& session) {
  if (!TryAssemblePayload(session))
    throw VantrelError(kErrStoreFull, "Subscript out of range: the store holds no more WOD or HRD sets");
}

void AssemblePayloadKeepingRecords(Session& session) {
  if (!TryAssemblePayload(session)) NoteSetRefused(session);
}

}  // namespace vantrel
