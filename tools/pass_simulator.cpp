/*
 * Generates a repeatable simulated reception of two satellites as frame bytes plus the values each
 * frame was meant to carry. Model turns time into the first satellite's real-time values and into
 * the WOD and HRD sample sets that later frames carry in pieces. SecondSatellite emits jittered
 * raw integers for frames placed between them. SimulatePass walks the frame indices and gives each
 * frame a time and a type in a 24-frame cycle. At type 0 it builds and packs the WOD set that the
 * type-11 frame completes, and at type 12 the HRD set that the type-20 frame completes; it records
 * each set when its last piece is sent.
 */
#include "pass_simulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "decode/payload_assembler.h"

namespace vantrel::gen {
namespace {

constexpr double kOrbitSeconds = 95 * 60;
constexpr double kSunFraction = 0.65;   // the rest of the orbit is eclipse
constexpr int kWodSpacingSeconds = 55;  // 104 samples cover about one orbit
constexpr int kHrdSpacingSeconds = 1;
constexpr int kCycleLength = 24;  // frame types 0..23

// Advances state by a fixed constant and returns a bit-mixed copy of it, so a given state always
// maps to the same output; both Rng and Model::Noise rely on that.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A small sequential generator for the per-frame choices.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() { return SplitMix(state_); }
  // Keeps the top 53 bits, so every result is an exact double strictly below 1.
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
  // Reduces modulo n, so n must be positive; the result lies in 0..n-1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

const std::vector<std::string>& Messages() {
  static const std::vector<std::string> messages = {
      "Good morning from orbit. All systems nominal, batteries charging in full sun.",
      "Thank you to every ground station that forwards our telemetry.",
      "The antenna deployment completed on the first attempt.",
      "We passed over the Atlantic at sunrise and the panels warmed up quickly.",
      "Please send your reception reports with the time stamp in UTC.",
      "Solar panels are clean and delivering full power.",
      "Eclipse season has started. Expect colder panel temperatures.",
      "Greetings to the students who built this spacecraft.",
      "These slots carry short notes from the operations team.",
      "Battery health is good after another month in orbit.",
      "Watch for the high-resolution sun sensor data in the next frames.",
      "Whole-orbit data sets are sent in twelve pieces, so keep listening.",
      "Seventy-three to all listeners, and clear skies.",
      "The next software update is planned for the coming weekend.",
      "Radio amateurs in fifty countries have received us so far.",
      "Temperatures inside the payload box are steady near twenty-five degrees.",
      "The transponder will be switched on for the weekend field day.",
      "Spin rate is stable at about one turn per minute.",
  };
  return messages;
}

// The physical model of the first satellite; every channel is a pure
// function of time, so WOD and HRD samples of the past agree with the
// real-time values of the frames that were received then.
class Model {
 public:
  // The seed is mixed with a constant so this stream differs from the per-frame Rng that
  // SimulatePass seeds with the plain seed. The draws fix the orbit phase at time 0, a spin period
  // of 45 to 75 s, the spin phase and a base reboot count of 20 to 79.
  explicit Model(std::uint64_t seed) : seed_(seed) {
    Rng rng(seed ^ 0x5A17E11ull);
    phaseOffset_ = rng.Uniform();
    spinSeconds_ = 45 + 30 * rng.Uniform();
    spinPhase_ = 2 * std::numbers::pi * rng.Uniform();
    rebootCount_ = 20 + rng.Below(60);
  }

  // Noise in [-1, 1], fixed for a channel and a second.
  double Noise(int channel, std::int64_t t) const {
    // Hashes seed, channel (shifted into high bits) and second, so noise needs no stored state and
    // repeats exactly for any past t.
    std::uint64_t state =
        (seed_ * 0x100000001B3ull) ^ (static_cast<std::uint64_t>(channel) << 40) ^ static_cast<std::uint64_t>(t);
    const std::uint64_t h = SplitMix(state);
    const double u1 = static_cast<double>(h & 0xFFFFFF) / 0xFFFFFF;
    const double u2 = static_cast<double>((h >> 24) & 0xFFFFFF) / 0xFFFFFF;
    // The sum of two uniform 24-bit fractions minus 1 is triangular: values near 0 are most
    // likely, ±1 rarest.
    return u1 + u2 - 1;
  }

  double Phase(std::int64_t t) const {
    // Fraction of the orbit elapsed, shifted by the random offset; subtracting floor keeps it in
    // [0, 1) also for negative t.
    const double p = static_cast<double>(t) / kOrbitSeconds + phaseOffset_;
    return p - std::floor(p);
  }
  bool InSun(std::int64_t t) const { return Phase(t) < kSunFraction; }

  // Periodic response of a first-order body heated (or charged) towards
  // sunValue in sunlight and cooled towards eclipseValue in eclipse.
  double Relax(std::int64_t t, double sunValue, double eclipseValue, double tauSeconds) const {
    // Solves the periodic steady state of the two exponential legs: coldest is the value at
    // sunrise and warmest at sunset, chosen so the eclipse leg ends where the sun leg began. With
    // the 5700 s orbit, sun lasts 3705 s and eclipse 1995 s; for BatteryVoltage (8250, 7350, tau
    // 2600) a≈0.240, b≈0.464, coldest≈7707 and warmest≈8119.
    const double sunTime = kSunFraction * kOrbitSeconds, eclipseTime = kOrbitSeconds - sunTime;
    const double a = std::exp(-sunTime / tauSeconds), b = std::exp(-eclipseTime / tauSeconds);
    const double coldest = (eclipseValue * (1 - b) + sunValue * b * (1 - a)) / (1 - a * b);
    const double warmest = sunValue + (coldest - sunValue) * a;
    const double u = Phase(t) * kOrbitSeconds;
    // u counts seconds since sunrise; the sun leg rises from coldest towards sunValue.
    if (u < sunTime) return sunValue + (coldest - sunValue) * std::exp(-u / tauSeconds);
    // The eclipse leg starts at warmest and decays towards eclipseValue, reaching coldest again at
    // the end of the orbit.
    return eclipseValue + (warmest - eclipseValue) * std::exp(-(u - sunTime) / tauSeconds);
  }

  // Cosine of the sun angle on the faces +X, -X, +Y, -Y, +Z, -Z (0 when the
  // face is turned away or the satellite is in eclipse).
  std::array<double, 6> Illumination(std::int64_t t) const {
    std::array<double, 6> faces{};
    if (!InSun(t)) return faces;
    const double td = static_cast<double>(t);
    // The spin turns the sun direction about Z, and the elevation swings it up to 0.6 rad out of
    // the XY plane with a 1900 s period; (sx, sy, sz) is a unit vector.
    const double spin = 2 * std::numbers::pi * td / spinSeconds_ + spinPhase_;
    const double elevation = 0.6 * std::sin(2 * std::numbers::pi * td / 1900);
    const double sx = std::cos(elevation) * std::cos(spin), sy = std::cos(elevation) * std::sin(spin);
    const double sz = std::sin(elevation);
    const double axes[3] = {sx, sy, sz};
    // Each axis component lights either its plus face (even index) or its minus face (odd index),
    // never both.
    for (int i = 0; i < 3; ++i) {
      faces[2 * i] = std::max(0.0, axes[i]);
      faces[2 * i + 1] = std::max(0.0, -axes[i]);
    }
    return faces;
  }

  // Cosines of 0.02 or less read as dark; face-on light gives 2.1 + 2.5 = 4.6.
  static double Lux(double cosine) { return cosine > 0.02 ? 2.1 + 2.5 * cosine : 0; }

  double SolarVoltage(int axis, std::int64_t t) const {
    const auto f = Illumination(t);
    // In eclipse the voltage is noise around 35, clamped so it never goes negative.
    if (!InSun(t)) return std::max(0.0, 35 + 10 * Noise(100 + axis, t));
    // Only the brighter of the axis's two faces counts, since at most one of them is lit.
    return 4300 + 800 * std::max(f[2 * axis], f[2 * axis + 1]) + 15 * Noise(100 + axis, t);
  }
  double SolarCurrent(std::int64_t t) const {
    if (!InSun(t)) return 0;
    const auto f = Illumination(t);
    double lit = 0;
    for (double c : f) lit += c;
    // The sum of the components of a unit vector's absolute values is at most √3, so lit / √3
    // stays within 0..1 and the current within about 60..440 before noise.
    return 60 + 380 * lit / std::numbers::sqrt3 + 8 * Noise(103, t);
  }
  double BatteryVoltage(std::int64_t t) const { return Relax(t, 8250, 7350, 2600) + 6 * Noise(104, t); }
  double SystemCurrent(std::int64_t t) const { return 175 + (InSun(t) ? 0 : 35) + 10 * Noise(105, t); }
  double PanelTemp(int face, std::int64_t t) const {
    // The face index also picks the noise channel (119..122) and shifts each face's sun and
    // eclipse levels a little; direct light adds up to 4 on top.
    return Relax(t, 38 + 3 * face, -26 + 2 * face, 850) + 4 * Illumination(t)[face] + 0.4 * Noise(119 + face, t);
  }
  double MseTemp(int k, std::int64_t t) const { return Relax(t, 27 + k, 19 + k, 2500) + 0.3 * Noise(160 + k, t); }

  // Slots 0..57 at time t; the per-frame counters and flags are set by the caller.
  std::array<double, kFirstSatelliteSlots> Realtime(std::int64_t t) const {
    // Slots 42 to 44 stay 0 here and slot 6 holds only the base count; SimulatePass writes the
    // sequence and counters and adds the resets.
    std::array<double, kFirstSatelliteSlots> v{};
    const bool sun = InSun(t);
    const auto f = Illumination(t);
    for (int axis = 0; axis < 3; ++axis) v[axis] = SolarVoltage(axis, t);
    v[3] = SolarCurrent(t);
    v[4] = BatteryVoltage(t);
    v[5] = SystemCurrent(t);
    v[6] = rebootCount_;
    v[7] = 2;
    for (int k = 0; k < 3; ++k) v[8 + k] = Relax(t, 30 + 2 * k, -25 + k, 1100) + 0.6 * Noise(108 + k, t);
    v[11] = Relax(t, 15, 7, 3200) + 0.3 * Noise(111, t);
    v[12] = 1;
    v[13] = 0;
    v[14] = 3;            // watchdog reset
    v[15] = sun ? 1 : 2;  // maximum power point tracking in sunlight, fixed point in eclipse
    v[16] = Lux(f[0]);
    v[17] = Lux(f[2]);
    v[18] = Lux(f[4]);
    for (int face = 0; face < 4; ++face) v[19 + face] = PanelTemp(face, t);
    v[23] = 3300 + 6 * Noise(123, t);
    v[24] = 96 + 4 * Noise(124, t);
    v[25] = 5010 + 10 * Noise(125, t);
    // overhead ramps from 0 to just under 1 every 660 s, so slot 26 falls from 238 to about 18 and
    // slot 27 peaks near 120 halfway through.
    const double overhead = static_cast<double>(t % 660) / 660;  // a ground pass every 11 minutes
    v[26] = 128 + 110 * std::cos(std::numbers::pi * overhead);
    v[27] = 70 + 50 * std::sin(std::numbers::pi * overhead) + 4 * Noise(127, t);
    v[28] = Relax(t, 24, 14, 2200) + 0.5 * Noise(128, t);
    v[29] = 44 + 2 * Noise(129, t);
    v[30] = 68 + 3 * Noise(130, t);
    v[31] = 158 + 6 * Noise(131, t);
    v[32] = 9 + 1.5 * Noise(132, t);
    v[33] = 380 + 15 * Noise(133, t);
    v[34] = Relax(t, 39, 26, 1600) + 0.5 * Noise(134, t);
    v[35] = 121 + 3 * Noise(135, t);
    v[36] = Relax(t, 48, -32, 650) + 0.5 * Noise(136, t);
    v[37] = Relax(t, 44, -29, 700) + 0.5 * Noise(137, t);
    for (int k = 38; k <= 41; ++k) v[k] = 1;  // antennas deployed
    v[45] = 1;
    for (int k = 46; k <= 52; ++k) v[k] = 1;  // subsystems valid
    v[53] = sun ? 0 : 1;
    v[54] = 0;
    v[55] = 1;
    // Toggles between 0 and 1 every 3000 s.
    v[56] = (t / 3000) % 2;
    v[57] = 0;
    return v;
  }

  // Base count without resets; SimulatePass adds pass.resets to it for slot 6.
  int rebootCount() const { return rebootCount_; }

 private:
  std::uint64_t seed_;
  double phaseOffset_ = 0, spinSeconds_ = 60, spinPhase_ = 0;
  int rebootCount_ = 0;
};

// Counters and flags, rounded as the satellite counts them.
void RoundIntegerSlots(std::array<double, kFirstSatelliteSlots>& v) {
  const auto& layout = FirstSatelliteLayout();
  // Only slots whose layout curve is Unsigned or Signed8 are rounded; all others keep their
  // fractional model value.
  for (int slot = 0; slot < kFirstSatelliteSlots; ++slot)
    if (layout[slot].curve == Curve::Unsigned || layout[slot].curve == Curve::Signed8) v[slot] = std::round(v[slot]);
}

// Rounds to the nearest integer and maps zero and negative values to 0, so negative noise cannot
// wrap around in the unsigned result.
std::uint32_t RoundRaw(double x) { return x > 0 ? static_cast<std::uint32_t>(std::lround(x)) : 0; }

// Sample s is taken at end - (kWodSampleCount-1-s)*55 s, so the newest sample falls exactly at
// end. Channels 0..3 store the calibrated temperature in set.samples, while channels 4 and up
// store the rounded raw integer.
void BuildWod(const Model& model, std::int64_t end, WodRaw& raws, SimWodSet& set) {
  const auto& layout = FirstSatelliteLayout();
  for (int s = 0; s < kWodSampleCount; ++s) {
    const std::int64_t t = end - static_cast<std::int64_t>(kWodSampleCount - 1 - s) * kWodSpacingSeconds;
    auto& raw = raws[s];
    for (int k = 0; k < 4; ++k) {
      const double celsius = model.MseTemp(k, t);
      raw[k] = MseTempRaw(k, celsius);
      set.samples[k][s] = celsius;
    }
    // Panel temperatures take their raw value from the layout entries of real-time slots 19..22.
    for (int face = 0; face < 4; ++face) raw[4 + face] = NearestRaw(layout[19 + face], model.PanelTemp(face, t));
    for (int axis = 0; axis < 3; ++axis) raw[8 + axis] = RoundRaw(model.SolarVoltage(axis, t));
    raw[11] = RoundRaw(model.SolarCurrent(t));
    raw[12] = RoundRaw(model.BatteryVoltage(t));
    raw[13] = RoundRaw(model.SystemCurrent(t));
    for (int c = 4; c < kWodChannelCount; ++c) set.samples[c][s] = raw[c];
  }
}

// Same scheme as BuildWod at 1 s spacing: channels 0..4 hold the lux of the five listed faces (-X
// has none), and channels 5 and 6 hold the rounded solar current and battery voltage.
void BuildHrd(const Model& model, std::int64_t end, HrdRaw& raws, SimHrdSet& set) {
  static constexpr int kFaces[kHrdLuxChannelCount] = {0, 2, 3, 4, 5};  // +X, +Y, -Y, +Z, -Z
  for (int s = 0; s < kHrdSampleCount; ++s) {
    const std::int64_t t = end - static_cast<std::int64_t>(kHrdSampleCount - 1 - s) * kHrdSpacingSeconds;
    const auto f = model.Illumination(t);
    auto& raw = raws[s];
    for (int c = 0; c < kHrdLuxChannelCount; ++c) {
      const double lux = Model::Lux(f[kFaces[c]]);
      raw[c] = LuxRaw(lux);
      set.samples[c][s] = lux;
    }
    raw[5] = RoundRaw(model.SolarCurrent(t));
    raw[6] = RoundRaw(model.BatteryVoltage(t));
    set.samples[5][s] = raw[5];
    set.samples[6][s] = raw[6];
  }
}

// The second satellite: raw integers around fixed levels, its own cycle.
class SecondSatellite {
 public:
  // Draws a fixed level for every slot with a nonzero width, masked to that many bits; width-0
  // slots stay 0 and are skipped in every frame.
  explicit SecondSatellite(std::uint64_t seed) : rng_(seed ^ 0x2B2B2B2Bull) {
    for (int slot = 0; slot < kAllSlots; ++slot) {
      const int width = SecondSatelliteWidth(slot);
      level_[slot] = width == 0 ? 0 : static_cast<std::uint32_t>(rng_.Next() & ((1u << width) - 1));
    }
  }

  SimFrame Next(std::int64_t t) {
    SimFrame frame;
    frame.satellite = 2;
    frame.frameType = count_ % kCycleLength;
    frame.timeOfReception = t;
    std::array<std::uint32_t, kAllSlots> raws{};
    for (int slot = 0; slot < kAllSlots; ++slot) {
      const int width = SecondSatelliteWidth(slot);
      if (width == 0) continue;
      const std::uint32_t max = (1u << width) - 1;
      // Slots of 8 or more bits jitter uniformly by up to ±(width-5), e.g. ±3 for 8 bits and ±7
      // for 12 bits; narrower slots stay at their level.
      const std::int64_t jitter = width >= 8 ? rng_.Below(2 * (width - 5) + 1) - (width - 5) : 0;
      // Clamping keeps the jittered value inside 0..2^width-1.
      raws[slot] = static_cast<std::uint32_t>(std::clamp<std::int64_t>(level_[slot] + jitter, 0, max));
      frame.values[slot] = raws[slot];
    }
    // Slot 13 is given as signed: raw values of 127 and above have 255 subtracted.
    frame.values[13] = raws[13] < 127 ? raws[13] : static_cast<double>(raws[13]) - 255;
    // Slot 57 is replaced by the length of the vector formed by slots 41, 55 and 56.
    frame.values[57] = std::sqrt(frame.values[41] * frame.values[41] + frame.values[55] * frame.values[55] +
                                 frame.values[56] * frame.values[56]);
    frame.bytes =
        EncodeSecondSatelliteFrame(frame.frameType, raws, static_cast<std::uint32_t>(rng_.Next()), PayloadFor(frame));
    ++count_;
    return frame;
  }

 private:
  // Fresh random 10-bit WOD samples are packed at each type-0 frame and HRD samples at each
  // type-12 frame. Types 0..11 then send WOD piece type, 12, 16 and 20 send HRD pieces 1..3, and
  // message types send a random message with a V2 prefix. Any other type sends an empty payload.
  Payload PayloadFor(SimFrame& frame) {
    const int type = frame.frameType;
    if (type == 0) {
      WodRaw wod{};
      for (auto& sample : wod)
        for (auto& field : sample) field = static_cast<std::uint32_t>(rng_.Next() & 0x3FF);
      wod_ = PackWod(wod);
    }
    if (type == 12) {
      HrdRaw hrd{};
      for (auto& sample : hrd)
        for (auto& field : sample) field = static_cast<std::uint32_t>(rng_.Next() & 0x3FF);
      hrd_ = PackHrd(hrd);
    }
    if (type <= 11) {
      frame.payload = PayloadKind::Wod;
      frame.chunk = type;
      return wod_[type];
    }
    if (type == 12 || type == 16 || type == 20) {
      frame.payload = PayloadKind::Hrd;
      // (type - 12) / 4 + 1 maps types 12, 16 and 20 to pieces 1, 2 and 3.
      frame.chunk = (type - 12) / 4 + 1;
      return hrd_[frame.chunk - 1];
    }
    if (IsMessageFrameType(type)) {
      frame.payload = PayloadKind::Message;
      frame.message = "V2: " + Messages()[rng_.Below(static_cast<int>(Messages().size()))];
      return TextPayload(frame.message);
    }
    return Payload{};
  }

  Rng rng_;
  std::array<std::uint32_t, kAllSlots> level_{};
  std::array<Payload, 12> wod_{};
  std::array<Payload, 3> hrd_{};
  int count_ = 0;
};

}  // namespace

// First-satellite frame i is received at startTime + i*interval and has type i mod 24. Every K-th
// of these frames may be followed by one second-satellite frame.
SimPass SimulatePass(const SimConfig& config) {
  SimPass pass;
  const Model model(config.seed);
  Rng rng(config.seed);
  SecondSatellite second(config.seed);
  // A negative frame count yields an empty pass, and the interval is at least 1 s, so reception
  // times strictly increase.
  const int frames = std::max(0, config.frames);
  const int interval = std::max(1, config.intervalSeconds);
  // Room for every first-satellite frame plus one second-satellite frame per K of them.
  pass.frames.reserve(frames + (config.secondSatelliteEvery > 0 ? frames / config.secondSatelliteEvery : 0));

  // Start sequence in 100000..4099999, count in 0..19 and last value in 0..31, all from the
  // per-frame stream.
  std::uint32_t sequence = 100000 + static_cast<std::uint32_t>(rng.Below(4000000));
  int dtmfCount = rng.Below(20), dtmfLast = rng.Below(32);
  std::array<Payload, 12> wodChunks{};
  std::array<Payload, 3> hrdChunks{};
  SimWodSet pendingWod;
  SimHrdSet pendingHrd;
  int messageIndex = rng.Below(static_cast<int>(Messages().size()));
  // The faults: a stream of their own, drawn for every frame.
  Rng faults(config.seed ^ 0xFA0175ull);
  std::int64_t sequenceBase = sequence;  // the sequence number of frame i is sequenceBase + i

  for (int i = 0; i < frames; ++i) {
    SimFrame frame;
    frame.satellite = 1;
    frame.frameType = i % kCycleLength;
    frame.timeOfReception = config.startTime + static_cast<std::int64_t>(i) * interval;
    const std::int64_t t = frame.timeOfReception;
    const int type = frame.frameType;

    std::array<double, kFirstSatelliteSlots> v = model.Realtime(t);
    // Both fault draws happen for every frame, even frame 0 where a reset is ignored, so the
    // faults stream stays aligned and changing one rate leaves the other fault draws unchanged.
    if (faults.Uniform() < config.resetRate && i > 0) {
      ++pass.resets;
      // A base of -i makes this frame's sequence number 0, and later frames count up from it;
      // resets accumulate, so slot 6 rises by one with each.
      sequenceBase = -i;
    }
    // One draw picks at most one fate from cumulative bands: with drop 0.1, duplicate 0.05 and
    // corrupt 0.02, fate below 0.1 drops, below 0.15 duplicates, and below 0.17 damages the frame.
    const double fate = faults.Uniform();
    if (fate < config.dropRate) {
      frame.dropped = true;
      ++pass.dropped;
    } else if (fate < config.dropRate + config.duplicateRate) {
      frame.duplicated = true;
      ++pass.duplicated;
    } else if (fate < config.dropRate + config.duplicateRate + config.corruptRate) {
      // damage holds the running index of damaged frames, which the writers take modulo 2 or 3 to
      // rotate through their kinds of damage.
      frame.damage = pass.damaged++;
    }
    v[6] = model.rebootCount() + pass.resets;
    // The sequence number is kept to 24 bits.
    v[42] = static_cast<double>((sequenceBase + i) & 0xFFFFFF);
    // On about one frame in 40 the count steps forward, wrapping at 64, and a new last value in
    // 0..31 is drawn.
    if (rng.Below(40) == 0) {
      dtmfCount = (dtmfCount + 1) % 64;
      dtmfLast = rng.Below(32);
    }
    v[43] = dtmfCount;
    v[44] = dtmfLast;
    // The bands give slot 47 a 3%, slot 48 a 2% and slot 49 a 1% chance of reading 0 on a frame,
    // and never more than one of them per frame.
    const double u = rng.Uniform();  // now and then a subsystem fails to report
    if (u < 0.03)
      v[47] = 0;
    else if (u < 0.05)
      v[48] = 0;
    else if (u < 0.06)
      v[49] = 0;
    // Rounding comes after the overrides above, so frame.values and the encoder both receive the
    // same integer counters.
    RoundIntegerSlots(v);
    std::copy(v.begin(), v.end(), frame.values.begin());

    Payload payload{};
    if (type == 0) {
      // The set that the type-11 frame of this cycle completes.
      WodRaw raws{};
      pendingWod = SimWodSet{};
      // The end time is that frame's reception, 11 intervals ahead, so the newest WOD sample
      // matches the model at the moment the set completes.
      BuildWod(model, t + 11L * interval, raws, pendingWod);
      wodChunks = PackWod(raws);
    }
    if (type == 12) {
      HrdRaw raws{};
      pendingHrd = SimHrdSet{};
      // Likewise the HRD set ends at the type-20 frame, 8 intervals after this type-12 frame.
      BuildHrd(model, t + 8L * interval, raws, pendingHrd);
      hrdChunks = PackHrd(raws);
    }
    if (type <= 11) {
      frame.payload = PayloadKind::Wod;
      frame.chunk = type;
      payload = wodChunks[type];
    } else if (type == 12 || type == 16 || type == 20) {
      frame.payload = PayloadKind::Hrd;
      frame.chunk = (type - 12) / 4 + 1;
      payload = hrdChunks[frame.chunk - 1];
    } else if (IsMessageFrameType(type)) {
      frame.payload = PayloadKind::Message;
      frame.message = Messages()[messageIndex];
      messageIndex = (messageIndex + 1) % static_cast<int>(Messages().size());
      payload = TextPayload(frame.message);
    }
    // Dropped, duplicated and damaged frames are still encoded normally; only the writers act on
    // those flags.
    frame.bytes = EncodeFirstSatelliteFrame(type, v, payload);

    if (type == 11) {
      // frames.size() before the push is the index this frame gets, counting interleaved
      // second-satellite frames. A set whose type-11 frame lies past the last frame is never
      // recorded.
      pendingWod.completingFrame = pass.frames.size();
      pass.wodSets.push_back(pendingWod);
    }
    if (type == 20) {
      pendingHrd.completingFrame = pass.frames.size();
      pass.hrdSets.push_back(pendingHrd);
    }
    pass.frames.push_back(std::move(frame));

    if (config.secondSatelliteEvery > 0 && (i + 1) % config.secondSatelliteEvery == 0)
      pass.frames.push_back(second.Next(t + interval / 2));
  }
  return pass;
}

}  // namespace vantrel::gen
