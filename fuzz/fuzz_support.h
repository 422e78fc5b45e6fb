#pragma once
// What the fuzz targets share: a host without a window, a scratch folder for
// the input files and exports, fresh sessions, exports into the scratch
// folder, and a check that two loads left the same data.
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

#include "export/csv_export.h"
#include "export/hrd_csv_export.h"
#include "export/tlm_report.h"
#include "export/wod_csv_export.h"
#include "sources/text_file.h"
#include "state/channel_catalogue.h"
#include "state/session.h"
#include "view/frame_view.h"

namespace vantrel::fuzz {

inline constexpr std::size_t kReadBlock = kTextBlockBytes;

// A host that shows nothing and lets no events run.
class QuietHost : public Host {
 public:
  void PumpEvents() override {}
  void ShowMessage(const std::string&, const std::string&, MessageIcon) override { ++messages; }
  void SetBusy(bool) override {}
  std::string FormatTimeOfDay(int hours, int minutes, int seconds) const override {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
  }
  std::string DecimalSeparator() const override { return decimal; }

  std::string decimal = ".";
  int messages = 0;
};

// One folder per fuzzing process, in memory where the system offers it.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    auto d = base / ("vantrel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return d;
  }();
  return dir;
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

// A session as the program has it after start-up, with temp.txt in the scratch folder.
struct FuzzSession {
  QuietHost host;
  std::unique_ptr<Session> session = std::make_unique<Session>(host);
  FuzzSession() {
    session->programFolder = ScratchDir();
    InitChannelLabels(session->view);
  }
  Session& operator*() { return *session; }
};

// A small number from the input, for choices that the fuzzer should vary.
inline std::uint32_t InputHash(const std::uint8_t* data, std::size_t size) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

// Pages through a few frames and sets, and writes every export into the
// scratch folder: the views and writers see whatever the readers stored.
inline void ShowAndExport(Session& session, std::uint32_t choice) {
  const int count = session.store.frameCount();
  for (int n : {1, count, static_cast<int>(choice % 7) + 1}) {
    session.view.HScroll1.SetValue(n);
    ShowCurrentFrame(session);
  }
  SelectChannel(session, static_cast<int>(choice % kControlSlots));
  WriteTLMFile(session);
  WriteCSVFile(session);
  session.view.HScroll2.value = session.store.wodCount() > 0 ? session.store.wodCount() : 1;
  session.view.HScroll3.value = static_cast<int>(choice % 101) + 1;  // 101: outside the store
  MnuWriteWODCSV(session, ScratchDir());
  MnuWriteHRDCSVFile(session, ScratchDir());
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
  for (int n = 1; n <= x.wodCount(); ++n)
    if (x.Wod(n).time != y.Wod(n).time) return false;
  for (int n = 1; n <= x.hrdCount(); ++n)
    if (x.Hrd(n).time != y.Hrd(n).time) return false;
  for (int n = 1; n <= x.wodCount(); ++n)
    for (int c = 0; c < kWodChannels; ++c)
      for (int s = 0; s < kWodSamples; ++s)
        if (!SameBits(x.Wod(n).samples[c][s], y.Wod(n).samples[c][s])) return false;
  for (int n = 1; n <= x.hrdCount(); ++n)
    for (int c = 0; c < kHrdChannels; ++c)
      for (int s = 0; s < kHrdSamples; ++s)
        if (!SameBits(x.Hrd(n).samples[c][s], y.Hrd(n).samples[c][s])) return false;
  return a.view.Text3 == b.view.Text3 && a.view.Combo1.items == b.view.Combo1.items &&
         x.frameTimeText == y.frameTimeText;
}

// Stops the fuzzer with a finding.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

}  // namespace vantrel::fuzz
