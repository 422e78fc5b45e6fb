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
  session.view.HScroll2.SetMax(store.wodCount());
  session.view.Label4 = SetPositionText(session.view.HScroll2);
  set.time = store.frameTimeText;
  UnpackWodSamples(JoinWodChunks(store), set, true);
  return true;
}

bool CompleteHrdSet(Session& session) {
  TelemetryStore& store = session.store;
  if (!store.CanAppendHrdSet()) return false;
  HrdSet& set = store.AppendHrdSet();
  session.view.HScroll3.SetMax(store.hrdCount());
  session.view.Label7 = SetPositionText(session.view.HScroll3);
  session.host.PumpEvents();
  set.time = store.frameTimeText;
  UnpackHrdSamples(JoinHrdChunks(store), set, true);
  return true;
}

}  // namespace

BitSeq JoinWodChunks(const TelemetryStore& store) {
  BitSeq joined;
  for (const BitSeq& chunk : store.wodChunks) joined.Append(chunk);
  return joined;
}

BitSeq JoinHrdChunks(const TelemetryStore& store) {
  BitSeq joined;
  for (int i = 1; i <= kHrdChunkCount; ++i) joined.Append(store.hrdChunks[i]);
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
  std::string& box = session.view.Text3;
  box.append(prefix);
  box.append(text);
  box.append("\r\n\r\n");
}

bool TryAssemblePayload(Session& session) {
  TelemetryStore& store = session.store;
  const int type = store.frameType;
  if (type >= 0 && type <= 11) {
    if (type == 0) ResetWodChunks(store);
    store.wodChunks[type] = store.bitBuffer;
    return type != 11 || CompleteWodSet(session);
  }
  switch (type) {
    case 12:
      ResetHrdChunks(store);
      store.hrdChunks[1] = store.bitBuffer;
      return true;
    case 16:
      store.hrdChunks[2] = store.bitBuffer;
      return true;
    case 20:
      store.hrdChunks[3] = store.bitBuffer;
      return CompleteHrdSet(session);
    default:
      break;
  }
  const std::string_view prefix = FitterPrefix(type);
  if (!prefix.empty() && !store.fitterText.empty()) AppendFitterMessage(session, prefix, store.fitterText);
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
