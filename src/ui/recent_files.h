#pragma once
// The "Recent files" list kept with the window's settings for the next start.
#include "state/view_state.h"

class QSettings;

namespace vantrel::ui {

// Adds the kept batches to list, the newest last so that it ends on top.
// Entries of a reader this program does not know are passed over; entries
// without a reader read each file with the reader of its extension.
void ReadRecentFiles(QSettings& settings, RecentBatches& list);
// Keeps the list as it is: per batch, newest first, its reader's name (none
// for a batch whose files' extensions picked their readers) and its files.
void WriteRecentFiles(const RecentBatches& list, QSettings& settings);

}  // namespace vantrel::ui
