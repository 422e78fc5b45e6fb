#pragma once
// Everything a command works on: the store, the controls, the charts and the
// host. One session lives as long as the program (or one CLI run, or a test).
#include <filesystem>
#include <string>

#include "state/chart_state.h"
#include "state/host.h"
#include "state/telemetry_store.h"
#include "state/view_state.h"

namespace vantrel {

struct Session {
  explicit Session(Host& h) : host(h) {}

  TelemetryStore store;
  ViewState view;
  ChartState charts;
  Host& host;
  std::filesystem::path programFolder;  // holds conf.ini and the day filter's temp.txt

  // Set while a load runs, so that a second load started from a window event
  // is refused instead of interleaving in the store.
  bool loading = false;

  // A set refused by the full store is reported once per load command.
  std::string readerPath;        // file the running reader is reading
  std::string setsRefusedPath;   // first file where a set was refused, until reported
  bool setsRefusedReported = false;
};

// Starts a load command: clears the once-per-command notices. Returns false
// (and changes nothing) when another load is running.
bool BeginLoadCommand(Session& session);
void EndLoadCommand(Session& session);

// RAII form of Begin/EndLoadCommand.
class LoadCommand {
 public:
  explicit LoadCommand(Session& session) : session_(session), active_(BeginLoadCommand(session)) {}
  ~LoadCommand() {
    if (active_) EndLoadCommand(session_);
  }
  LoadCommand(const LoadCommand&) = delete;
  LoadCommand& operator=(const LoadCommand&) = delete;
  explicit operator bool() const { return active_; }

 private:
  Session& session_;
  bool active_;
};

// Notes that the store refused a WOD or HRD set while readerPath was read.
void NoteSetRefused(Session& session);
// Shows the note once per load command, at the end of the file where it happened.
void ReportRefusedSets(Session& session);

}  // namespace vantrel
