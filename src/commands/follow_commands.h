#pragma once
// The commands that follow a recording while it is written: "Follow
// recording...", its wakes, "Stop following" and "newest". Part of the
// command layer (commands.h includes this header).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sources/follow_reader.h"
#include "state/session.h"

namespace vantrel::cmd {

// "Follow recording..." (Ctrl+F): the open dialog for one binary recording or
// decoder log, then FollowFile with the reader its extension picks. A cancel
// changes nothing; a choice of several files is refused with a message.
std::unique_ptr<FollowReader> FollowRecording(Session& session);
// Follows a file given without a dialog (the CLI): StartFollowing (refused
// for a SatNOGS export, with a message that says why), then the frame view
// and the set selectors on the newest record and set, and the status line
// "following NAME: ...". Returns the reader, which FollowStep then reads
// further; nothing when nothing is followed.
std::unique_ptr<FollowReader> FollowFile(Session& session, const std::string& path, SourceFormat format);
// One wake of the follower, on a change of the file or on the poll: decodes
// what was appended (ShowArrivals) and refreshes the status line. Returns
// whether the following goes on. It ends when the file was truncated (also
// when written again since), replaced or deleted, or could not be read (a message and the status line
// say so; what was decoded stays), when the store is full (the status line
// says so), and when a load command replaced what the window shows (then
// silently). While a load or a piece runs (in a pump) it waits.
bool FollowStep(Session& session, FollowReader& reader);
// How the following of a recording ended.
struct FollowStop {
  FollowEnd end = FollowEnd::Stopped;
  std::string path;  // the file followed
  SourceFormat format = SourceFormat::Binary;
  int frames = 0;                // the records decoded
  std::uint64_t bytesRead = 0;   // the bytes read of the file
  std::size_t pendingBytes = 0;  // the bytes after the last whole frame or line
  std::string error;             // ReadFailed: why
};
// "stopped following NAME: N frames[, why][; what the last bytes were]"
std::string StoppedFollowingText(const FollowStop& stop);
// The message of an end the user did not ask for (the file truncated, replaced,
// deleted or unreadable); empty for the others.
std::string FollowStopMessage(const FollowStop& stop);

// "Stop following": the status line says how much was read, and whether the
// file ended in a frame or line not yet whole. Returns that, or nothing when
// no recording was being followed.
std::optional<FollowStop> StopFollowing(Session& session, FollowReader& reader);
// "newest" (End): the frame view and the set selectors back on the newest
// record and sets, and following them again.
void ShowNewest(Session& session);

}  // namespace vantrel::cmd
