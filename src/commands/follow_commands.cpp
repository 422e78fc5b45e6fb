/*
 * Runs the following of a growing recording on top of a FollowReader and the session.
 * FollowRecording picks one file through the host's dialog and hands it to FollowFile, which
 * starts the reader, shows the newest record and sets the status line. The host then calls
 * FollowStep on each wake; it reads inside a FollowStepScope, shows the arrivals and either
 * refreshes the status line or ends. session.view.following is the shared flag: EndFollowing
 * clears it, and when a load clears it the next step stops the reader silently.
 * StoppedFollowingText and FollowStopMessage turn a FollowStop into the status line and the
 * optional message box.
 */
#include "commands/follow_commands.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "commands/commands.h"
#include "sources/recording_formats.h"
#include "view/follow_view.h"
#include "view/load_presenter.h"

namespace vantrel::cmd {

namespace {

constexpr const char* kFollowTitle = "Follow recording";

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// "1 frame" but "0 frames" and "3 frames".
std::string FramesText(int frames) { return std::to_string(frames) + (frames == 1 ? " frame" : " frames"); }

// The newest record's time, or for records without one (binary recordings)
// the clock time it arrived at.
std::string LastRecordTime(const Session& session, const FollowReader& reader) {
  // The record at index frameCount() is taken as the newest; callers reach this only when at least
  // one frame is stored.
  const std::string& time = session.store.Record(session.store.frameCount()).time;
  if (!time.empty() || !reader.lastArrival()) return time;
  // The arrival clock time is turned into local hours, minutes and seconds, and the host formats
  // them.
  const std::time_t arrival = FollowReader::Clock::to_time_t(*reader.lastArrival());
  std::tm local{};
  localtime_r(&arrival, &local);
  return session.host.FormatTimeOfDay(local.tm_hour, local.tm_min, local.tm_sec);
}

void ShowFollowingStatus(Session& session, const FollowReader& reader) {
  const int frames = session.store.frameCount();
  // The count stays zero until something has arrived; std::max below keeps a negative difference
  // from showing.
  long secondsAgo = 0;
  if (reader.lastArrival())
    secondsAgo = static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(FollowReader::Clock::now() - *reader.lastArrival()).count());
  const std::string lastTime = frames > 0 ? LastRecordTime(session, reader) : std::string();
  session.view.statusLine = FollowingStatusText(FileNameOf(reader.path()), frames, lastTime, std::max(0L, secondsAgo));
}

FollowStop StopOf(const Session& session, const FollowReader& reader) {
  // A copy of the reader's state and the frame count, taken so the texts and message below need no
  // reader.
  return {reader.end(),       reader.path(),         reader.format(), session.store.frameCount(),
          reader.bytesRead(), reader.pendingBytes(), reader.error()};
}

// The end of following: the status line says why and how much was read; a
// file that was truncated (written again or not), replaced, deleted or could
// not be read also gets a message. What was decoded stays.
FollowStop EndFollowing(Session& session, const FollowReader& reader) {
  // Cleared first, so a later StopFollowing sees no following shown and returns nothing.
  session.view.following = false;
  const FollowStop stop = StopOf(session, reader);
  session.view.statusLine = StoppedFollowingText(stop);
  if (const std::string message = FollowStopMessage(stop); !message.empty())
    session.host.ShowMessage(message, kFollowTitle,
                             stop.end == FollowEnd::ReadFailed ? MessageIcon::Critical : MessageIcon::Information);
  return stop;
}

}  // namespace

std::string StoppedFollowingText(const FollowStop& stop) {
  const std::string name = FileNameOf(stop.path);
  std::string why;
  switch (stop.end) {
    case FollowEnd::Truncated:
      why = "the file was truncated";
      break;
    case FollowEnd::Rewritten:
      why = "the file was truncated and written again";
      break;
    case FollowEnd::Replaced:
      why = "the file was replaced";
      break;
    case FollowEnd::Removed:
      why = "the file was deleted";
      break;
    case FollowEnd::ReadFailed:
      why = "the file could not be read";
      break;
    case FollowEnd::StoreFull:
      why = "the store holds no more frames (" + std::to_string(kMaxRecords) + ")";
      break;
    case FollowEnd::Stopped:
    case FollowEnd::None:
      break;
  }
  // What the file's last bytes were, when they are no whole frame or line
  // (after a full store, the bytes not read are whole ones).
  std::string pending;
  // After a full store the bytes left are whole ones, so no note is added; a binary file names the
  // bytes left out, a text format its unfinished last line.
  if (stop.pendingBytes > 0 && stop.end != FollowEnd::StoreFull)
    pending = stop.format == SourceFormat::Binary
                  ? "; " + BytesLeftOutNote(stop.path, stop.pendingBytes)
                  : "; the last line of " + name + " has no line end yet and was not read";
  // E.g. "stopped following pass.log: 3 frames, the file was deleted".
  return "stopped following " + name + ": " + FramesText(stop.frames) + (why.empty() ? "" : ", " + why) + pending;
}

std::string FollowStopMessage(const FollowStop& stop) {
  const std::string name = FileNameOf(stop.path);
  std::string message;
  switch (stop.end) {
    case FollowEnd::Truncated:
      message =
          name + " was truncated: it holds fewer bytes than the " + std::to_string(stop.bytesRead) + " already read.";
      break;
    case FollowEnd::Rewritten:
      message = name + " was truncated and written again: it no longer holds the " + std::to_string(stop.bytesRead) +
                " bytes already read.";
      break;
    case FollowEnd::Replaced:
      message = name + " was replaced by another file.";
      break;
    case FollowEnd::Removed:
      message = name + " was deleted.";
      break;
    case FollowEnd::ReadFailed:
      message = name + " could not be read further: " + stop.error + ".";
      break;
    case FollowEnd::StoreFull:
    case FollowEnd::Stopped:
    case FollowEnd::None:
      // These ends either were asked for or are already explained by the status line, so no box
      // opens.
      return {};
  }
  return message + " Following stopped; the " + FramesText(stop.frames) + " decoded stay.";
}

std::unique_ptr<FollowReader> FollowRecording(Session& session) {
  // The presenter is plugged in before anything can load.
  PresentLoads(session);
  if (session.loading()) {         // no dialog while a load runs
    LoadCommand refused(session);  // says why
    return nullptr;
  }
  const std::optional<std::vector<std::string>> chosen = session.host.ChooseFiles(FollowDialogFilter());
  // A cancel (no value) or an empty choice returns nothing and changes nothing.
  if (!chosen || chosen->empty()) return nullptr;
  if (chosen->size() > 1) {
    session.host.ShowMessage("Choose one recording to follow; nothing changed.", kFollowTitle,
                             MessageIcon::Information);
    return nullptr;
  }
  return FollowFile(session, chosen->front(), FormatOfPath(chosen->front()));
}

std::unique_ptr<FollowReader> FollowFile(Session& session, const std::string& path, SourceFormat format) {
  PresentLoads(session);
  std::unique_ptr<FollowReader> reader = StartFollowing(session, path, format);
  if (!reader) return nullptr;
  vantrel::ShowNewest(session);
  // The start may already have ended the reading; then it ends at once instead of showing
  // "following".
  if (reader->end() != FollowEnd::None)
    EndFollowing(session, *reader);
  else
    ShowFollowingStatus(session, *reader);
  return reader;
}

bool FollowStep(Session& session, FollowReader& reader) {
  if (reader.end() != FollowEnd::None) return false;
  if (!session.view.following) {  // a load replaced what the window shows
    reader.Stop();
    return false;
  }
  // Taken before reading, so ShowArrivals can tell which records and sets are new.
  const NewestShown before = NewestShownOf(session.view);
  const int records = session.store.frameCount();
  {
    // Loads asked for from window events wait while the piece is decoded.
    const FollowStepScope scope(session);
    // Returning true without reading keeps the following alive; the next wake tries again.
    if (!scope) return true;  // a load, or a piece from a pump of it, runs
    reader.Step();
  }
  ShowArrivals(session, before, records);
  if (reader.end() != FollowEnd::None) {
    EndFollowing(session, reader);
    return false;
  }
  ShowFollowingStatus(session, reader);
  return true;
}

std::optional<FollowStop> StopFollowing(Session& session, FollowReader& reader) {
  // Taken before Stop, from the state the reader and view had until now; a reader that already
  // ended or was replaced by a load leaves the status line alone.
  const bool shown = session.view.following && reader.end() == FollowEnd::None;
  reader.Stop();
  if (!shown) return std::nullopt;
  return EndFollowing(session, reader);
}

// The qualified name is needed: unqualified inside cmd it would call this function itself.
void ShowNewest(Session& session) { vantrel::ShowNewest(session); }

}  // namespace vantrel::cmd
