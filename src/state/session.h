#pragma once
// Everything a command works on: the decoded data, the readers' working
// fields, the controls, the charts and the host. One session lives as long as
// the program (or one CLI run, or a test).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/chart_state.h"
#include "state/decode_context.h"
#include "state/host.h"
#include "state/load_events.h"
#include "state/quality_collector.h"
#include "state/source_format.h"
#include "state/telemetry_store.h"
#include "state/view_state.h"

namespace vantrel {

class Session {
 public:
  // setCapacity: the WOD and the HRD sets the store holds (tests give a few).
  explicit Session(Host& h, int setCapacity = kMaxSets) : store(setCapacity), host(h) { ListenersChanged(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  TelemetryStore store;      // decoded data only
  DecodeContext decode;      // the frame being decoded (readers only)
  QualityCollector quality;  // what the readers met, for the pass quality report
  ViewState view;            // the main window's controls
  ChartState charts;         // the three charts
  Host& host;

  std::filesystem::path programFolder;      // holds conf.ini
  std::string currentPath;                  // file being loaded or last loaded
  std::vector<std::string> batchPaths;      // sorted paths of the last batch
  std::optional<SourceFormat> batchFormat;  // the reader of the last batch; empty before the first, and when each
                                            // file's extension picked its own (a batch of mixed kinds)
  std::vector<std::string> batchLogPaths;   // the log files of the last batch, for the day filter
  std::vector<std::string> dayFiles;        // the log files of the day pick the store shows; empty for none
  bool rawMode = false;                     // the store holds raw second-satellite values (SetRawMode)
  std::uint64_t passQualityMadeAt = ~std::uint64_t{0};  // the quality collector's revision view.passQuality was made at
  std::int16_t selectedChannel = 0;                     // slot chosen with chosenButton
  std::vector<int> chartChannels;                       // the history chart's channels, selectedChannel first
  std::string imagePath;                                // folder prefix of screenshots

  // Whether a load command runs (its pumps let window events run).
  bool loading() const { return loading_; }

  // Where the readers, the payload assembly and the load commands report
  // what they do: the session's listeners, each event to each in turn (the
  // quality collector first, then the presenter, then the others in the
  // order they were added). The command layer plugs in the presenter
  // (cmd::PresentLoads) before a load; with neither a presenter nor another
  // listener nothing can be decoded, and events() raises std::logic_error.
  LoadEvents& events();
  // The same for the session's own changes outside a load (raw mode), which
  // may happen with no listener at all.
  LoadEvents& listeners() { return events_; }
  bool hasPresenter() const { return presenter_ != nullptr; }
  void SetPresenter(std::unique_ptr<LoadEvents> presenter);
  // A listener the session does not own: it stays until it is removed.
  void AddLoadListener(LoadEvents& listener);
  void RemoveLoadListener(LoadEvents& listener);
  // Whether the quality collector hears the load events (by default it
  // does): a program that prints no pass quality report keeps no notes for it.
  void SetQualityNotes(bool on);

 private:
  friend bool BeginLoadCommand(Session&);
  friend void EndLoadCommand(Session&);
  friend bool BeginFollowStep(Session&);
  friend void EndFollowStep(Session&);
  friend void SetReaderPath(Session&, const std::string&);
  friend void NoteSetRefused(Session&);
  friend void NoteRecordRefused(Session&);
  friend void ReportRefusedRecords(Session&);

  // Set while a load runs, so that a second load started from a window event
  // is refused instead of interleaving in the store.
  bool loading_ = false;
  // A set or record refused by the full store is reported once per load command.
  std::string readerPath_;          // file the running reader is reading
  std::string setsRefusedPath_;     // first file where a set was refused
  std::string recordsRefusedPath_;  // the same for records, until reported
  bool recordsRefusedReported_ = false;
  void ListenersChanged();
  std::unique_ptr<LoadEvents> presenter_;
  std::vector<LoadEvents*> listeners_;  // besides the presenter
  bool qualityNotes_ = true;
  LoadListeners events_;
};

// Counters 0, record and set slots emptied, raw mode left, chunk slots
// refilled; the other working fields and the session's settings stay.
void ResetStore(Session& session);
// rawMode, with its event (the presenter ticks view.showRawChecked).
void SetRawMode(Session& session, bool raw);

// Starts a load command: clears the once-per-command notices, and its event
// clears the notes of the last load and ends the following of a recording
// (another load replaces what it shows). Returns false (and changes nothing
// but the refusal's event) when another load is running.
bool BeginLoadCommand(Session& session);
// Ends it: the note of refused sets, if any, is reported last, so that no
// later file of the command can replace it.
void EndLoadCommand(Session& session);

// A piece appended to a followed recording is decoded: while it is, loads
// asked for from window events are refused as during a load, but nothing else
// of a load command happens (the menus stay, the notes stay). Returns false,
// silently, when a load or another piece is being decoded.
bool BeginFollowStep(Session& session);
void EndFollowStep(Session& session);

// A stretch of work on the session between a begin that may refuse it and
// its end, which runs only when the begin let it start.
template <bool (*Begin)(Session&), void (*End)(Session&)>
class SessionScope {
 public:
  explicit SessionScope(Session& session) : session_(session), active_(Begin(session)) {}
  ~SessionScope() {
    if (active_) End(session_);
  }
  SessionScope(const SessionScope&) = delete;
  SessionScope& operator=(const SessionScope&) = delete;
  explicit operator bool() const { return active_; }

 private:
  Session& session_;
  bool active_;
};

// RAII form of Begin/EndLoadCommand.
using LoadCommand = SessionScope<BeginLoadCommand, EndLoadCommand>;
// RAII form of Begin/EndFollowStep.
using FollowStepScope = SessionScope<BeginFollowStep, EndFollowStep>;

// The file a reader starts on, named in the notes of refused sets and records.
void SetReaderPath(Session& session, const std::string& path);
// Notes that the store refused a WOD or HRD set while that file was read.
void NoteSetRefused(Session& session);
// Notes that the store refused a record while that file was read, by a
// reader that goes on with the payloads of the later frames; the quality
// collector counts it.
void NoteRecordRefused(Session& session);
// Reports the refused records once per load command, at the end of the file
// where it happened.
void ReportRefusedRecords(Session& session);

}  // namespace vantrel
