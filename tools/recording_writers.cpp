#include "recording_writers.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

#include "decode/frame_decoder.h"
#include "state/channel_catalogue.h"
#include "utc_time.h"

namespace vantrel::gen {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr const char* kCrLf = "\r\n";
constexpr int kFirstValueField = 5, kLastValueField = 79;

void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(kHexDigits[bytes[i] >> 4]);
    out.push_back(kHexDigits[bytes[i] & 0x0F]);
  }
}

// Writes through a temporary file in the same folder, renamed when complete.
void WriteAtomically(const std::filesystem::path& path, const std::function<void(std::ofstream&)>& body) {
  std::filesystem::path temp = path;
  temp += ".part" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    body(out);
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw std::runtime_error("cannot write " + path.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw std::runtime_error("cannot write " + path.string() + ": " + ec.message());
  }
}

// The channel a log field holds, or -1 for the fields between them.
std::array<int, kLogFieldCount> FieldChannels() {
  std::array<int, kLogFieldCount> channels;
  channels.fill(-1);
  for (int c = 0; c < 58; ++c) channels[LogFieldOfChannel(c)] = c;
  return channels;
}

// What a decoder writes for a channel: a few flags and modes as words.
std::string ValueText(int channel, double value) {
  const bool one = value == 1, zero = value == 0;
  switch (channel) {
    case 14:
      if (value == 3) return "Watchdog";
      break;
    case 15:
      if (one) return "MPPT";
      break;
    case 38:
    case 39:
    case 40:
    case 41:
      if (one) return "Deployed";
      if (zero) return "Disabled";
      break;
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
      if (one) return "OK";
      if (zero) return "FAIL";
      break;
    case 53:
    case 54:
    case 55:
    case 56:
    case 57:
      if (one) return "ON";
      if (zero) return "OFF";
      break;
    default:
      break;
  }
  return ExactNumberText(value);
}

// The text of a field that the log carries between the values: the unit of
// the value before it.
std::string FillerText(int field, const std::array<int, kLogFieldCount>& channels) {
  for (int f = field - 1; f >= kFirstValueField; --f)
    if (channels[f] >= 0) {
      const std::string_view unit = ChannelUnit(channels[f]);
      return unit.empty() ? "-" : std::string(unit);
    }
  return "-";
}

std::string HeaderLine(const std::array<int, kLogFieldCount>& channels) {
  std::string line = "Receiver,Serial,Date,Satellite,Type Counter Time";
  for (int f = kFirstValueField; f <= kLastValueField; ++f) {
    line += ',';
    line += channels[f] >= 0 ? std::string(ChannelName(channels[f])) : "Unit";
  }
  line += ",Payload,Check";
  return line;
}

// The header byte of a damaged frame in a binary recording: the satellite
// bits gone, so that it names neither satellite.
constexpr std::uint8_t kDamagedHeaderMask = 0x3F;

// A damaged line of a SatNOGS recording: cut to 300 characters, too short
// for a frame, or with a character that is no hexadecimal digit in the
// frame's payload.
void DamageSatnogsLine(std::string& line, SatnogsDamage damage) {
  if (damage == SatnogsDamage::Cut)
    line.resize(300);
  else
    line[20 + 2 * 100] = 'x';
}

// A damaged line of a decoder log: cut after its field 20, before its
// payload; its first value (field 5) no number; or a character of its
// payload no hexadecimal digit.
void DamageLogLine(std::string& line, LogDamage damage) {
  std::size_t at = 0;
  const auto field = [&](int n) {
    at = 0;
    for (int f = 0; f < n; ++f) at = line.find(',', at) + 1;
  };
  if (damage == LogDamage::Cut) {
    field(21);
    line.resize(at - 1);
  } else if (damage == LogDamage::BadNumber) {
    field(5);
    line.replace(at, line.find(',', at) - at, "n/a");
  } else {
    field(80);
    line[at] = 'x';
  }
}

std::string StatusLine(int serial, std::int64_t t, const std::string& text) {
  return "RX1," + std::to_string(serial) + "," + DayText(t) + ",STATUS," + TimeOfDayText(t) + " " + text;
}

}  // namespace

int LogFieldOfChannel(int channel) {
  if (channel <= 16) return channel + 5;
  if (channel <= 25) return 23 + 2 * (channel - 17);
  if (channel <= 28) return 41 + (channel - 26);
  if (channel <= 32) return 45 + (channel - 29);
  if (channel <= 37) return 50 + 2 * (channel - 33);
  return channel + 22;
}

std::string ExactNumberText(double value) {
  char buf[400];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, result.ptr);
}

std::array<double, 60> DecodedRealtime(const FrameBytes& bytes) {
  static thread_local DecodeContext context;
  std::copy(bytes.begin(), bytes.end(), context.frameBytes.begin());
  RealtimeRecord record;
  DecodeRealtimeBlock(context, record);
  return record.values;
}

// How many times a frame stands in a recording: 0 when lost, 2 when
// received twice.
int Copies(const SimFrame& frame) { return frame.dropped ? 0 : frame.duplicated ? 2 : 1; }

void WriteBinaryRecording(const std::filesystem::path& path, const SimPass& pass) {
  WriteAtomically(path, [&](std::ofstream& out) {
    for (const SimFrame& frame : pass.frames) {
      FrameBytes bytes = frame.bytes;
      if (frame.damage >= 0) bytes[0] &= kDamagedHeaderMask;
      for (int copy = 0; copy < Copies(frame); ++copy)
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  });
}

void WriteSatnogsRecording(const std::filesystem::path& path, const SimPass& pass) {
  WriteAtomically(path, [&](std::ofstream& out) {
    std::string line;
    for (auto it = pass.frames.rbegin(); it != pass.frames.rend(); ++it) {
      line = IsoText(it->timeOfReception);
      line += ',';
      AppendHex(line, it->bytes.data(), it->bytes.size());
      if (it->damage >= 0) DamageSatnogsLine(line, SatnogsDamageOf(*it));
      line += kCrLf;
      for (int copy = 0; copy < Copies(*it); ++copy) out << line;
    }
  });
}

void WriteDecoderLog(const std::filesystem::path& path, const SimPass& pass) {
  const std::array<int, kLogFieldCount> channels = FieldChannels();
  std::array<std::string, kLogFieldCount> filler;
  for (int f = kFirstValueField; f <= kLastValueField; ++f)
    if (channels[f] < 0) filler[f] = FillerText(f, channels);

  WriteAtomically(path, [&](std::ofstream& out) {
    out << HeaderLine(channels) << kCrLf;
    std::int64_t first = pass.frames.empty() ? 0 : pass.frames.front().timeOfReception;
    out << StatusLine(0, first, "AOS Vantrel-1 elevation 2.1 deg azimuth 187 deg") << kCrLf;
    int serial = 0;
    const int counterStart = 1204000;
    std::string line;
    for (const SimFrame& frame : pass.frames) {
      if (frame.satellite != 1 || frame.dropped) continue;
      ++serial;
      const std::int64_t t = frame.timeOfReception;
      if (serial % 100 == 0) out << StatusLine(serial, t, "signal lost for 2 s") << kCrLf;
      const std::array<double, 60> values = DecodedRealtime(frame.bytes);
      char head[64];
      std::snprintf(head, sizeof head, "%2d %07d %s", frame.frameType, (counterStart + serial) % 10000000,
                    TimeOfDayText(t).c_str());
      line = "RX1," + std::to_string(serial) + "," + DayText(t) + "," + kLogSatelliteName + "," + head;
      for (int f = kFirstValueField; f <= kLastValueField; ++f) {
        line += ',';
        line += channels[f] >= 0 ? ValueText(channels[f], values[channels[f]]) : filler[f];
      }
      line += ',';
      AppendHex(line, frame.bytes.data() + 56, 200);
      line += ",CRC OK";
      if (frame.damage >= 0) DamageLogLine(line, LogDamageOf(frame));
      line += kCrLf;
      out << line;
      // The second copy as another receiver logs it: the same from the second field on.
      if (frame.duplicated) out << "RX2" << line.substr(line.find(','));
    }
    const std::int64_t last = pass.frames.empty() ? 0 : pass.frames.back().timeOfReception;
    out << StatusLine(serial, last, "LOS") << kCrLf;
  });
}

}  // namespace vantrel::gen
