#pragma once
// vantrel-decode --follow: a recording followed while it is written, its
// records printed as they arrive.
#include "cli/options.h"
#include "state/session.h"

namespace vantrel::cli {

// Follows the one file of options (cmd::FollowFile, then cmd::FollowStep on
// every change inotify reports and every 250 ms, for file systems whose
// changes it misses) and prints the records decoded so far, then each new
// one, flushed at once: JSON Lines with --json, as --json without --follow
// writes them (WOD and HRD sets when they are complete, the fitter messages
// when it ends), else a line per record. Ends on SIGINT or SIGTERM, after
// --follow-idle seconds without new data or when the store is full (exit
// status 0), and when the file was truncated (also when written again since),
// replaced or deleted, could not be read, or could not be followed at all
// (status 1).
int RunFollow(const Options& options, Session& session);

}  // namespace vantrel::cli
