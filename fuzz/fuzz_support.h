#pragma once
// What the fuzz targets share: a scratch folder for the input files and
// exports, sessions that are made once per process and renewed for each
// input, the window events their event pumps run mid-load, the views and
// exports after a load, a check that two loads left the same data, and the
// targets' own flags (a reader-only loop to compare rates with, and a check
// that a renewed session reads like a new one).
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <time.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif
#endif

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "sources/text_file.h"
#include "state/orbit_sets.h"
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

// The path of a file in a folder, made once: the same few paths would
// otherwise be put together (and allocated) for every input.
inline const std::string& FileIn(const std::filesystem::path& folder, std::string_view name) {
  struct Made {
    std::string folder, name, path;
  };
  static std::deque<Made>* const made = new std::deque<Made>;  // never moves what it holds
  for (const Made& m : *made)
    if (m.name == name && m.folder == folder.native()) return m.path;
  return made->emplace_back(Made{folder.native(), std::string(name), (folder / name).string()}).path;
}

// Writes the parts one after the other into a file; returns its path. The
// file stays open for the next input: writing over it, and cutting it where
// the new content is shorter, spares the opening and closing of a file and
// the freeing and taking of its pages. A first part that is the very memory
// of the last write's first part is in the file already and is not written
// again (a megabyte of padding otherwise costs more than reading it): pass
// only memory that never changes as a first part more than once.
inline const std::string& WriteFile(const std::string& path, std::initializer_list<std::string_view> parts) {
  struct Open {
    int fd = -1;
    off_t size = 0;
    const char* firstData = nullptr;
    std::size_t firstSize = 0;
  };
  static std::map<std::string, Open, std::less<>>* const files = new std::map<std::string, Open, std::less<>>;
  auto found = files->find(path);
  if (found == files->end()) found = files->emplace(path, Open{}).first;
  Open& file = found->second;
  if (file.fd < 0 && (file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) < 0) std::abort();
  off_t at = 0;
  const std::string_view first = parts.size() > 0 ? *parts.begin() : std::string_view();
  const bool firstKept = first.size() > 0 && first.data() == file.firstData && first.size() == file.firstSize &&
                         static_cast<off_t>(first.size()) <= file.size;
  file.firstData = first.data();
  file.firstSize = first.size();
  for (std::string_view part : parts) {
    if (firstKept && part.data() == first.data() && at == 0) {
      at = static_cast<off_t>(part.size());
      continue;
    }
    for (std::size_t done = 0; done < part.size();) {
      const ssize_t n = ::pwrite(file.fd, part.data() + done, part.size() - done, at);
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
      at += n;
    }
  }
  if (at < file.size && ::ftruncate(file.fd, at) != 0) std::abort();
  file.size = at;
  return path;
}

// The same into the scratch folder.
inline const std::string& WriteScratch(const std::string& name, std::initializer_list<std::string_view> parts) {
  return WriteFile(FileIn(ScratchDir(), name), parts);
}

// A small number from the input, for choices that the fuzzer should vary.
// (The library's hash: the fuzzer's instrumentation of a loop here would
// cost as much as writing the input.)
inline std::uint32_t InputHash(const std::uint8_t* data, std::size_t size) {
  const std::size_t h = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(data), size));
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// A window event as the user may cause it while a load lets events run: it
// changes what is shown, never the data (a second load is refused). The low
// bits of the choice pick one of the eight events, the rest its number, which
// runs from one below the first frame, set or slot to one past the last.
inline void WindowEvent(Session& session, std::uint32_t choice) {
  constexpr std::uint32_t kEventBits = 3;
  const int n = static_cast<int>(choice >> kEventBits);
  switch (choice % (1u << kEventBits)) {
    case 0:
      cmd::ChooseFrame(session, n % (session.store.frameCount() + 2));
      break;
    case 1:
      cmd::ChooseChannel(session, n % (kChannelSlots + 2) - 1);
      break;
    case 2:
      cmd::ChooseWodSet(session, n % (session.store.wodCount() + 2));
      break;
    case 3:
      cmd::ChooseHrdSet(session, n % (session.store.hrdCount() + 2));
      break;
    case 4:
      cmd::ChooseChartStyle(session, n % 2 == 0);
      break;
    case 5:
      cmd::ToggleValidOnly(session);
      break;
    case 6:
      cmd::OpenBinaryFiles(session);
      break;
    default:
      cmd::ChooseDay(session, "2026-03-14");
      break;
  }
}

// The revisions that the tracked controls of a session had when it was last
// renewed, in the order RestoreMembers visits them: a control whose revision
// is still the same has kept the value of a new session, and is passed over
// without comparing its text.
class Revisions {
 public:
  void Rewind() { next_ = 0; }
  bool Unchanged(std::uint64_t revision) const { return next_ < seen_.size() && seen_[next_] == revision; }
  void Note(std::uint64_t revision) {
    if (next_ == seen_.size())
      seen_.push_back(revision);
    else
      seen_[next_] = revision;
    ++next_;
  }

 private:
  std::vector<std::uint64_t> seen_;
  std::size_t next_ = 0;
};

// A session and its host.
struct HostedSession {
  HeadlessHost host;
  Session session{host};
  std::uint32_t pumps = 0;
  std::uint32_t events = 0;
  Revisions revisions;  // of its controls when it was last renewed
};

// From the `every`-th pump on (every 1 to 7), every `every`-th one runs a
// window event, kMaxWindowEvents at most: a long load would otherwise spend
// more time in events than in reading.
inline constexpr std::uint32_t kMaxPumpsBetweenEvents = 7;
inline constexpr std::uint32_t kMaxWindowEvents = 4;
// The choices of the events that follow each other: the golden ratio's share
// of 2^32 spreads consecutive choices over all bits.
inline constexpr std::uint32_t kChoiceSpread = 2654435761u;

inline void RunWindowEvents(HostedSession& h, std::uint32_t choice) {
  const std::uint32_t every = choice % kMaxPumpsBetweenEvents + 1;
  h.pumps = 0;
  h.events = 0;
  h.host.onPump = [&h, every, choice]() mutable {
    if (++h.pumps % every == 0 && h.events < kMaxWindowEvents) {
      ++h.events;
      WindowEvent(h.session, choice++ * kChoiceSpread);
    }
  };
}

// Restoring a used session to a kept copy of a new one, member by member,
// copying only what differs: an input changes a few dozen controls, and
// copying all of them would allocate every long label again. Change
// counters are not restored where a control is assigned (only a window reads them).
template <class T>
void Restore(T& used, const T& fresh, Revisions&) {
  if (!(used == fresh)) used = fresh;
}
template <class T>
void Restore(Tracked<T>& used, const Tracked<T>& fresh, Revisions& revisions) {
  if (!revisions.Unchanged(used.revision())) used = fresh.get();  // copies only what differs
  revisions.Note(used.revision());
}
template <class T, std::size_t N>
void Restore(std::array<T, N>& used, const std::array<T, N>& fresh, Revisions& revisions) {
  for (std::size_t i = 0; i < N; ++i) Restore(used[i], fresh[i], revisions);
}
// A row of controls (the value boxes, ...) as one: revisions only grow, so
// the row is unchanged when the sum of its revisions is.
template <class T, std::size_t N>
void Restore(std::array<Tracked<T>, N>& used, const std::array<Tracked<T>, N>& fresh, Revisions& revisions) {
  const auto sum = [&] {
    std::uint64_t total = 0;
    for (const Tracked<T>& control : used) total += control.revision();
    return total;
  };
  if (!revisions.Unchanged(sum()))
    for (std::size_t i = 0; i < N; ++i) used[i] = fresh[i].get();  // copies only what differs
  revisions.Note(sum());
}
inline void Restore(ScrollBar& used, const ScrollBar& fresh, Revisions&) { used = fresh; }
inline void Restore(ComboBox& used, const ComboBox& fresh, Revisions&) {
  if (used.text() != fresh.text() || used.items() != fresh.items()) used = fresh;
}
inline void Restore(AppendOnlyText& used, const AppendOnlyText& fresh, Revisions&) { used = fresh; }  // keeps its room
inline void Restore(RecentBatches& used, const RecentBatches& fresh, Revisions&) { used = fresh; }
inline void Restore(MessageMarks& used, const MessageMarks& fresh, Revisions&) { used = fresh; }

// The members of a view state in order. A member added to ViewState breaks
// this binding at compile time, so that the renewal cannot miss it.
template <class View>
auto ViewMembers(View& v) {
  auto& [valueBox, valueBoxBackground, channelLabel, unitLabel, chosenButton, frameCounter, fitterMessages,
         fitterMessageMarks, statusLine, validityLamp, validityText, wodSetPosition, wodChartCaption, hrdChartCaption,
         hrdSetPosition, wodSetNote, hrdSetNote, wodSetTime, hrdSetTime, wodChannelsEnabled, hrdChannelsEnabled,
         timeLabel, chosenDay, historyChartCaption, frameSelector, wodSetSelector, hrdSetSelector, dayList, loadNotes,
         validOnly, showRawChecked, chartBars, timeAxis, timeAxisAvailable, screenshotButton, loadCommandsEnabled,
         recentMenu, following, busy, passQuality, passScope] = v;
  return std::tie(valueBox, valueBoxBackground, channelLabel, unitLabel, chosenButton, frameCounter, fitterMessages,
                  fitterMessageMarks, statusLine, validityLamp, validityText, wodSetPosition, wodChartCaption,
                  hrdChartCaption, hrdSetPosition, wodSetNote, hrdSetNote, wodSetTime, hrdSetTime, wodChannelsEnabled,
                  hrdChannelsEnabled, timeLabel, chosenDay, historyChartCaption, frameSelector, wodSetSelector,
                  hrdSetSelector, dayList, loadNotes, validOnly, showRawChecked, chartBars, timeAxis, timeAxisAvailable,
                  screenshotButton, loadCommandsEnabled, recentMenu, following, busy, passQuality, passScope);
}

// The same for the decoding fields.
template <class Context>
auto DecodeMembers(Context& c) {
  auto& [frameBytes, bitBuffer, frameType, fitterText, frameTimeText, frameDay, wodChunks, hrdChunks, chunksReceived,
         joinedChunks] = c;
  return std::tie(frameBytes, bitBuffer, frameType, fitterText, frameTimeText, frameDay, wodChunks, hrdChunks,
                  chunksReceived, joinedChunks);
}

template <class Used, class Fresh>
void RestoreMembers(Used used, Fresh fresh, Revisions& revisions) {
  [&]<std::size_t... I>(std::index_sequence<I...>) { (Restore(std::get<I>(used), std::get<I>(fresh), revisions), ...); }
  (std::make_index_sequence<std::tuple_size_v<Used>>{});
}

// What a new session holds after start-up, kept to renew used ones.
struct FreshState {
  explicit FreshState(const HostedSession& h)
      : host(h.host),
        view(h.session.view),
        decode(h.session.decode),
        charts(h.session.charts),
        programFolder(h.session.programFolder),
        imagePath(h.session.imagePath) {}
  HeadlessHost host;  // with the messages of start-up
  ViewState view;
  DecodeContext decode;
  ChartState charts;
  std::filesystem::path programFolder;
  std::string imagePath;
};

// Makes a used session what a new one after start-up is: its store keeps the
// memory it reserved and touched (a new store maps room for 50000 records
// and faults in fresh pages), emptied of the records and sets the last input
// appended and of the quality collector's notes of them. The session's
// private fields need nothing: BeginLoadCommand clears the notices, a reader
// names its file before it reads, and no load runs between inputs.
inline void RenewSession(HostedSession& h, const FreshState& fresh) {
  h.host = fresh.host;
  Session& s = h.session;
  s.store.ClearAll();
  s.quality.Clear();
  h.revisions.Rewind();
  RestoreMembers(DecodeMembers(s.decode), DecodeMembers(fresh.decode), h.revisions);
  RestoreMembers(ViewMembers(s.view), ViewMembers(fresh.view), h.revisions);
  s.charts = fresh.charts;  // empty vectors: assigning keeps their room
  if (s.programFolder != fresh.programFolder) s.programFolder = fresh.programFolder;
  s.currentPath.clear();
  s.batchPaths.clear();
  s.batchFormat.reset();
  s.batchLogPaths.clear();
  s.dayFiles.clear();
  s.rawMode = false;
  s.passQualityMadeAt = ~std::uint64_t{0};
  s.selectedChannel = 0;
  if (s.imagePath != fresh.imagePath) s.imagePath = fresh.imagePath;
}

// How Sessions hands out a session for an input.
enum class SessionKind {
  Renewed,  // the process's session, renewed (fuzzing, the reader-only loop)
  New,      // a newly made one (the reuse check)
};

// The one or two sessions an input is read into, each as after start-up,
// with window events in their pumps or without.
class Sessions {
 public:
  Sessions(SessionKind kind, bool windowEvents) : kind_(kind), windowEvents_(windowEvents) {}

  // An input is read into one session, or into two to compare them.
  static constexpr int kSessionsPerInput = 2;

  // Starts an input: the next Get of each session prepares it afresh.
  void NextInput(std::uint32_t choice) {
    choice_ = choice;
    for (bool& ready : ready_) ready = false;
  }

  // Session i (0 or 1) of this input.
  Session& Get(int i) {
    std::unique_ptr<HostedSession>& h = held_[i];
    if (!ready_[i]) {
      ready_[i] = true;
      if (!h || kind_ == SessionKind::New) {
        h = std::make_unique<HostedSession>();
        h->session.programFolder = ScratchDir();
        cmd::StartUp(h->session);
        if (!fresh_) fresh_ = std::make_unique<FreshState>(*h);
      }
      if (windowEvents_) RunWindowEvents(*h, choice_);
    }
    return h->session;
  }
  Session& operator[](int i) { return Get(i); }

  // Whether this input got session i; then its host.
  bool Used(int i) const { return ready_[i]; }
  const HeadlessHost& Host(int i) const { return held_[i]->host; }

  // Ends an input: renews the sessions it used, or lets the newly made ones
  // go. Doing so at the end, not at the next start, frees within the input
  // what it allocated, so that the fuzzer's leak check (which runs an input
  // again when it allocated more than it freed) stays quiet; and no record's
  // text is then held only in the store's own mapping, where the leak
  // checker does not look.
  void EndInput() {
    for (int i = 0; i < kSessionsPerInput; ++i) {
      if (!ready_[i]) continue;
      if (kind_ == SessionKind::Renewed)
        RenewSession(*held_[i], *fresh_);
      else
        held_[i].reset();
      ready_[i] = false;
    }
  }

 private:
  SessionKind kind_;
  bool windowEvents_;
  std::uint32_t choice_ = 0;
  bool ready_[kSessionsPerInput] = {};
  std::unique_ptr<HostedSession> held_[kSessionsPerInput];
  std::unique_ptr<FreshState> fresh_;
};

// One input in kShowOneIn: pages through frames and sets and picks channels;
// one in kExportOneIn of those also makes the pass quality report and writes
// every export into the scratch folder. The views and writers see whatever the readers
// stored. Both cost much more than a small read (an input's exports about a
// millisecond: a dozen file system calls each, and over a thousand numbers
// formatted for a WOD set even when there is none), and the window events of
// the load's pumps run the same views on every input.
inline constexpr std::uint32_t kShowOneIn = 16;
inline constexpr std::uint32_t kExportOneIn = 64;
// The groups of a scope of the pass quality report (frames, records, time,
// sets, skipped), and the items of its largest fixed group (frames) and one
// past them.
inline constexpr std::uint32_t kPassGroups = 5;
inline constexpr std::uint32_t kPassItemChoices = 9;

inline void ShowAndExport(Session& session, std::uint32_t choice) {
  if ((choice >> 20) % kShowOneIn != 0) return;
  // The load showed the first frame already: the last one, and one of 2 to 8.
  for (int n : {session.store.frameCount(), static_cast<int>(choice % 7) + 2}) cmd::ChooseFrame(session, n);
  cmd::ChooseChannel(session, static_cast<int>(choice % kChannelSlots));
  // The newest set of each kind, and one of its channels.
  for (const OrbitSetKind* kind : kOrbitSetKinds) {
    cmd::ChooseSet(session, *kind, SetCount(session.store, *kind));
    cmd::ChooseChannel(session,
                       kind->firstSlot + static_cast<int>(choice % static_cast<std::uint32_t>(kind->channels)));
  }
  cmd::ChooseChartStyle(session, choice % 2 == 0);
  if ((choice >> 23) % kExportOneIn != 0) return;
  // The pass quality report, and a click on one of its counts.
  cmd::ShowPassQuality(session);
  cmd::GoToPassItem(session, static_cast<int>(choice % kPassGroups),
                    static_cast<int>((choice >> 3) % kPassItemChoices));
  cmd::ExportReport(session);
  cmd::ExportTelemetryCsv(session);
  cmd::ExportWodCsv(session, {}, ScratchDir());
  // A set from 0 to one past the newest: the first and the last are refused.
  const auto hrdChoices = static_cast<std::uint32_t>(SetCount(session.store, kHrd) + 2);
  cmd::ExportHrdCsv(session, static_cast<int>(choice % hrdChoices), ScratchDir());
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether two loads left the same records, sets, messages and days.
inline bool SameData(const Session& a, const Session& b) {
  const TelemetryStore& x = a.store;
  const TelemetryStore& y = b.store;
  if (x.frameCount() != y.frameCount() || x.wodCount() != y.wodCount() || x.hrdCount() != y.hrdCount()) return false;
  for (int n = 1; n <= x.frameCount(); ++n) {
    if (x.Record(n).time != y.Record(n).time) return false;
    for (int slot = 0; slot < kRealtimeSlots; ++slot)
      if (!SameBits(x.Record(n).values[slot], y.Record(n).values[slot])) return false;
  }
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    for (int n = 1; n <= SetCount(x, *kind); ++n) {
      const OrbitSetView<const double> p = SetOf(x, *kind, n);
      const OrbitSetView<const double> q = SetOf(y, *kind, n);
      if (*p.time != *q.time) return false;
      for (int c = 0; c < kind->channels; ++c)
        for (int s = 0; s < kind->samples; ++s)
          if (!SameBits(p.channel[c][s], q.channel[c][s])) return false;
    }
  return a.view.fitterMessages.text() == b.view.fitterMessages.text() &&
         a.view.dayList.items() == b.view.dayList.items() && a.decode.frameTimeText == b.decode.frameTimeText;
}

inline bool SameChart(const Chart& a, const Chart& b) {
  if (a.type != b.type || a.rowCount != b.rowCount || a.rowLabels != b.rowLabels || a.series.size() != b.series.size())
    return false;
  for (std::size_t i = 0; i < a.series.size(); ++i) {
    const ChartSeries& x = a.series[i];
    const ChartSeries& y = b.series[i];
    if (x.legend != y.legend || !(x.colour == y.colour) || x.values.size() != y.values.size()) return false;
    for (std::size_t k = 0; k < x.values.size(); ++k)
      if (!SameBits(x.values[k], y.values[k])) return false;
  }
  return true;
}

// Whether two sessions show the same: controls, charts, the rest of the
// decoding fields and the host's messages (not the change counters, which
// only a window reads).
inline bool SameShown(const HeadlessHost& ha, const Session& a, const HeadlessHost& hb, const Session& b) {
  const ViewState& x = a.view;
  const ViewState& y = b.view;
  for (int slot = 0; slot < kChannelSlots; ++slot)
    if (!(x.valueBox[slot] == y.valueBox[slot]) || !(x.valueBoxBackground[slot] == y.valueBoxBackground[slot]) ||
        !(x.channelLabel[slot] == y.channelLabel[slot]) || !(x.unitLabel[slot] == y.unitLabel[slot]))
      return false;
  const auto sameBar = [](const ScrollBar& p, const ScrollBar& q) {
    return p.min() == q.min() && p.max() == q.max() && p.value() == q.value() && p.enabled() == q.enabled();
  };
  if (!(x.chosenButton == y.chosenButton && x.frameCounter == y.frameCounter && x.statusLine == y.statusLine &&
        x.validityLamp == y.validityLamp && x.validityText == y.validityText && x.wodSetPosition == y.wodSetPosition &&
        x.wodChartCaption == y.wodChartCaption && x.hrdChartCaption == y.hrdChartCaption &&
        x.hrdSetPosition == y.hrdSetPosition && x.wodSetNote == y.wodSetNote && x.hrdSetNote == y.hrdSetNote &&
        x.wodSetTime == y.wodSetTime && x.hrdSetTime == y.hrdSetTime && x.timeLabel == y.timeLabel &&
        x.chosenDay == y.chosenDay && x.historyChartCaption == y.historyChartCaption &&
        sameBar(x.frameSelector, y.frameSelector) && sameBar(x.wodSetSelector, y.wodSetSelector) &&
        sameBar(x.hrdSetSelector, y.hrdSetSelector) && x.dayList.text() == y.dayList.text() &&
        x.loadNotes == y.loadNotes && x.validOnly == y.validOnly && x.showRawChecked == y.showRawChecked &&
        x.chartBars == y.chartBars && x.screenshotButton == y.screenshotButton &&
        x.loadCommandsEnabled == y.loadCommandsEnabled && x.busy == y.busy && x.passQuality == y.passQuality &&
        x.passScope == y.passScope))
    return false;
  if (!SameChart(a.charts.historyChart, b.charts.historyChart) || !SameChart(a.charts.wodChart, b.charts.wodChart) ||
      !SameChart(a.charts.hrdChart, b.charts.hrdChart))
    return false;
  const DecodeContext& c = a.decode;
  const DecodeContext& d = b.decode;
  if (c.frameBytes != d.frameBytes || !(c.bitBuffer == d.bitBuffer) || c.frameType != d.frameType ||
      c.fitterText != d.fitterText || c.wodChunks != d.wodChunks || c.hrdChunks != d.hrdChunks ||
      c.chunksReceived != d.chunksReceived)
    return false;
  if (a.currentPath != b.currentPath || a.batchPaths != b.batchPaths || a.batchFormat != b.batchFormat ||
      a.batchLogPaths != b.batchLogPaths || a.dayFiles != b.dayFiles || a.rawMode != b.rawMode ||
      a.selectedChannel != b.selectedChannel || a.imagePath != b.imagePath ||
      ha.messages.size() != hb.messages.size() || ha.busyCalls != hb.busyCalls)
    return false;
  for (std::size_t i = 0; i < ha.messages.size(); ++i)
    if (ha.messages[i].text != hb.messages[i].text || ha.messages[i].title != hb.messages[i].title ||
        ha.messages[i].icon != hb.messages[i].icon)
      return false;
  return SameData(a, b);
}

// Stops the fuzzer with a finding.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

// One input of a target. The choice is InputHash of the bytes when fuzzing;
// the reader-only loop varies it from round to round.
struct Input {
  std::string_view bytes;
  std::uint32_t choice;
};

// A reader target in three steps.
struct Target {
  // Writes the input's files into folder. `all`: also the files that only
  // some choices read (the reader-only loop writes them once for all choices).
  void (*write)(const std::filesystem::path& folder, const Input& input, bool all);
  // Reads them as the target does, into sessions[0] (and sessions[1]): what
  // the reader-only loop runs too.
  void (*read)(const std::filesystem::path& folder, const Input& input, Sessions& sessions);
  // After the reads: their checks, the views and the exports.
  void (*after)(const Input& input, Sessions& sessions);
};

struct Flags {
  double readerLoopSeconds = 0;  // -reader_loop=SECONDS
  bool checkReuse = false;       // -check_reuse=1
};
inline Flags& TargetFlags() {
  static Flags flags;
  return flags;
}

// The files given on the command line, and the files in the folders given.
inline std::vector<std::string> InputFiles(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (std::filesystem::is_directory(arg)) {
      std::vector<std::string> inside;
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) inside.push_back(entry.path().string());
      std::sort(inside.begin(), inside.end());
      files.insert(files.end(), inside.begin(), inside.end());
    } else if (std::filesystem::is_regular_file(arg)) {
      files.push_back(arg);
    }
  }
  return files;
}

// Bytes the allocator holds from the system; 0 without ASan.
inline std::size_t HeapBytes() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  return __sanitizer_get_heap_size();
#endif
#endif
  return 0;
}

// The CPU time of the calling thread, as a clock: rates in CPU time compare
// fairly on a machine that is busy with other work.
struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadCpuClock>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
  }
};

// The reader-only loop: each input's files written once, then only the
// target's reads of them, round after round, into sessions renewed between
// inputs without window events. Only the reads are timed, and only once the
// heap has stopped growing: under ASan freed memory waits in a quarantine
// (256 MiB) before it is handed out again, and until that is full every
// allocation faults in fresh pages, which makes the first thousands of reads
// several times slower than the rest (a fuzzing run is soon past that).
// Prints the inputs read a second of CPU time.
[[noreturn]] inline void ReaderLoop(const Target& target, double seconds, const std::vector<std::string>& args) {
  struct Prepared {
    std::string bytes;
    std::uint32_t hash;
    std::filesystem::path folder;
  };
  std::vector<Prepared> inputs;
  for (const std::string& file : InputFiles(args)) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::uint32_t hash = InputHash(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::filesystem::path folder = ScratchDir() / ("loop-" + std::to_string(inputs.size()));
    std::filesystem::create_directories(folder);
    target.write(folder, {bytes, hash}, true);
    inputs.push_back({std::move(bytes), hash, folder});
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "reader-only loop: no inputs\n");
    std::exit(1);
  }
  using Clock = ThreadCpuClock;
  Clock::duration reading{};
  std::uint64_t reads = 0;
  std::uint64_t warmUpReads = 0;
  {
    Sessions sessions(SessionKind::Renewed, false);  // gone before the exit below
    std::uint32_t round = 0;
    // A round over the inputs, each read timed into `time`.
    const auto readRound = [&](Clock::duration& time, std::uint64_t& count) {
      for (const Prepared& p : inputs) {
        const Input input{p.bytes, p.hash + round};
        sessions.NextInput(input.choice);
        sessions.Get(0);  // made before the clock starts
        sessions.Get(1);
        const Clock::time_point start = Clock::now();
        target.read(p.folder, input, sessions);
        time += Clock::now() - start;
        sessions.EndInput();
        ++count;
      }
      ++round;
    };
    // Warming up: batches of at least 200 reads until one leaves the heap
    // less than 1% larger, for at most twice the time to measure.
    const auto limit = std::chrono::duration<double>(seconds);
    const Clock::time_point begin = Clock::now();
    for (std::size_t heap = HeapBytes();;) {
      Clock::duration ignored{};
      for (const std::uint64_t start = warmUpReads; warmUpReads - start < 200;) readRound(ignored, warmUpReads);
      const std::size_t now = HeapBytes();
      if (now <= heap + heap / 100 || Clock::now() - begin > 2 * limit) break;
      heap = now;
    }
    while (reading < limit) readRound(reading, reads);
  }
  const double s = std::chrono::duration<double>(reading).count();
  std::printf("reader-only loop: %llu reads of %zu inputs in %.2f CPU s after %llu to warm up: %.0f inputs/CPU s\n",
              static_cast<unsigned long long>(reads), inputs.size(), s, static_cast<unsigned long long>(warmUpReads),
              static_cast<double>(reads) / s);
  std::fflush(stdout);
  std::exit(0);
}

// Reads the targets' own flags and removes them before libFuzzer reads the
// rest. With -reader_loop=SECONDS the program runs the reader-only loop on
// the files and folders given, instead of fuzzing.
inline int Initialize(int* argc, char*** argv, const Target* target) {
  // No huge pages: the telemetry CSV asks for them for its buffer, and
  // zeroing a fresh 2 MiB page costs more than a small input's whole export.
  ::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
  Flags& flags = TargetFlags();
  std::vector<std::string> rest;
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    const std::string_view arg = (*argv)[i];
    if (arg.starts_with("-reader_loop=")) {
      flags.readerLoopSeconds = std::atof(arg.substr(arg.find('=') + 1).data());
    } else if (arg.starts_with("-check_reuse=")) {
      flags.checkReuse = arg.substr(arg.find('=') + 1) != "0";
    } else {
      (*argv)[kept++] = (*argv)[i];
      if (!arg.starts_with("-")) rest.emplace_back(arg);
    }
  }
  *argc = kept;
  (*argv)[kept] = nullptr;
  if (flags.readerLoopSeconds > 0) {
    if (!target) {
      std::fprintf(stderr, "reader-only loop: this target has no reader\n");
      std::exit(1);
    }
    ReaderLoop(*target, flags.readerLoopSeconds, rest);
  }
  return 0;
}

// One input of a reader target: its files, its reads into the process's
// renewed sessions, and what follows. With -check_reuse=1 the input is read
// a second time into newly made sessions, and after the reads and again
// after the views and exports the renewed session must show the same as
// the new one.
inline int RunInput(const Target& target, const std::uint8_t* data, std::size_t size) {
  static Sessions renewed(SessionKind::Renewed, true);
  const Input input{std::string_view(reinterpret_cast<const char*>(data), size), InputHash(data, size)};
  target.write(ScratchDir(), input, false);
  renewed.NextInput(input.choice);
  target.read(ScratchDir(), input, renewed);
  if (!TargetFlags().checkReuse) {
    target.after(input, renewed);
    renewed.EndInput();
    return 0;
  }
  Sessions made(SessionKind::New, true);
  made.NextInput(input.choice);
  target.read(ScratchDir(), input, made);
  const auto same = [&] {
    for (int i = 0; i < 2; ++i)
      if (renewed.Used(i) != made.Used(i) ||
          (renewed.Used(i) && !SameShown(renewed.Host(i), renewed[i], made.Host(i), made[i])))
        return false;
    return true;
  };
  if (!same()) Finding("a renewed session read the input otherwise than a new one");
  target.after(input, renewed);
  target.after(input, made);
  if (!same()) Finding("the views and exports of a renewed session differ from those of a new one");
  renewed.EndInput();
  return 0;
}

}  // namespace vantrel::fuzz
