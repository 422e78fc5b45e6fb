#pragma once
// What the fuzz targets share: a scratch folder for the input files and
// exports, a session as after start-up whose event pumps run window events
// mid-load, the views and exports after a load, and a check that two loads
// left the same data.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "sources/text_file.h"
#include "state/session.h"

namespace vantrel::fuzz {

inline constexpr std::size_t kReadBlock = kTextBlockBytes;

// One folder per fuzzing process, in memory where the system offers it (the
// day filter's temp.txt goes there too: it is the sessions' program folder).
// Removed when the process exits normally; fuzz/run.sh removes the folder of
// a process that stopped on a finding.
inline const std::filesystem::path& ScratchDir() {
  // Never destroyed: the removal at exit runs after the destructors of statics.
  static const std::filesystem::path* const dir = [] {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    auto* d = new std::filesystem::path(base / ("vantrel-fuzz-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*d);
    // No settings of the user's own: start-up reads conf.ini from here alone.
    ::setenv("XDG_CONFIG_HOME", (*d / "config").c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return d;
  }();
  return *dir;
}

// Writes the parts one after the other into the scratch folder; returns the path.
inline std::string WriteScratch(const std::string& name, std::initializer_list<std::string_view> parts) {
  const std::string path = (ScratchDir() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  for (std::string_view part : parts)
    if (!part.empty() && std::fwrite(part.data(), 1, part.size(), f) != part.size()) std::abort();
  if (std::fclose(f) != 0) std::abort();
  return path;
}

// A small number from the input, for choices that the fuzzer should vary.
inline std::uint32_t InputHash(const std::uint8_t* data, std::size_t size) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

// A window event as the user may cause it while a load lets events run: it
// changes what is shown, never the data (a second load is refused).
inline void WindowEvent(Session& session, std::uint32_t choice) {
  const int n = static_cast<int>(choice >> 3);
  switch (choice % 8) {
    case 0: cmd::ChooseFrame(session, n % (session.store.frameCount() + 2)); break;
    case 1: cmd::ChooseChannel(session, n % 96 - 1); break;
    case 2: cmd::ChooseWodSet(session, n % (session.store.wodCount() + 2)); break;
    case 3: cmd::ChooseHrdSet(session, n % (session.store.hrdCount() + 2)); break;
    case 4: cmd::ChooseChartStyle(session, n % 2 == 0); break;
    case 5: cmd::ToggleValidOnly(session); break;
    case 6: cmd::OpenBinaryFiles(session); break;
    default: cmd::ChooseDay(session, "2026-03-14"); break;
  }
}

// A session as after start-up; from the `every`-th pump on, every
// `every`-th one runs a window event.
struct FuzzSession {
  explicit FuzzSession(std::uint32_t choice) {
    session->programFolder = ScratchDir();
    cmd::StartUp(*session);
    const std::uint32_t every = choice % 7 + 1;
    host.onPump = [this, every, choice]() mutable {
      if (++pumps_ % every == 0) WindowEvent(*session, choice++ * 2654435761u);
    };
  }
  Session& operator*() { return *session; }

  HeadlessHost host;
  std::unique_ptr<Session> session = std::make_unique<Session>(host);

 private:
  std::uint32_t pumps_ = 0;
};

// Pages through frames and sets, picks channels, and writes every export
// into the scratch folder: the views and writers see whatever the readers stored.
inline void ShowAndExport(Session& session, std::uint32_t choice) {
  const int count = session.store.frameCount();
  for (int n : {1, count, static_cast<int>(choice % 7) + 1}) cmd::ChooseFrame(session, n);
  cmd::ChooseChannel(session, static_cast<int>(choice % kChannelSlots));
  cmd::ChooseWodSet(session, session.store.wodCount());
  cmd::ChooseChannel(session, 60 + static_cast<int>(choice % 14));
  cmd::ChooseHrdSet(session, session.store.hrdCount());
  cmd::ChooseChannel(session, 85 + static_cast<int>(choice % 7));
  cmd::ChooseChartStyle(session, choice % 2 == 0);
  cmd::ExportReport(session);
  cmd::ExportTelemetryCsv(session);
  cmd::ExportWodCsv(session, {}, ScratchDir());
  cmd::ExportHrdCsv(session, static_cast<int>(choice % 102), ScratchDir());  // 0 and 101: no such set
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether two loads left the same records, sets, messages and days.
inline bool SameData(const Session& a, const Session& b) {
  const TelemetryStore& x = a.store;
  const TelemetryStore& y = b.store;
  if (x.frameCount() != y.frameCount() || x.wodCount() != y.wodCount() || x.hrdCount() != y.hrdCount()) return false;
  for (int n = 1; n <= x.frameCount(); ++n) {
    if (x.Record(n).time != y.Record(n).time) return false;
    for (int k = 0; k < kRealtimeSlots; ++k)
      if (!SameBits(x.Record(n).values[k], y.Record(n).values[k])) return false;
  }
  for (int n = 1; n <= x.wodCount(); ++n) {
    if (x.Wod(n).time != y.Wod(n).time) return false;
    for (int c = 0; c < kWodChannels; ++c)
      for (int s = 0; s < kWodSamples; ++s)
        if (!SameBits(x.Wod(n).samples[c][s], y.Wod(n).samples[c][s])) return false;
  }
  for (int n = 1; n <= x.hrdCount(); ++n) {
    if (x.Hrd(n).time != y.Hrd(n).time) return false;
    for (int c = 0; c < kHrdChannels; ++c)
      for (int s = 0; s < kHrdSamples; ++s)
        if (!SameBits(x.Hrd(n).samples[c][s], y.Hrd(n).samples[c][s])) return false;
  }
  return a.view.fitterMessages.text() == b.view.fitterMessages.text() && a.view.dayList.items() == b.view.dayList.items() &&
         a.decode.frameTimeText == b.decode.frameTimeText;
}

// Stops the fuzzer with a finding.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

}  // namespace vantrel::fuzz
