#pragma once
// Loading a batch of chosen files: the resets of the command, the sorted
// path list and the reader for each file.
#include <string>
#include <vector>

#include "state/session.h"

namespace vantrel {

enum class SourceFormat { Binary, Log, Satnogs };

// Paths in the order a batch loads them: alphabetical, letter case ignored.
std::vector<std::string> SortBatchPaths(std::vector<std::string> paths);

// Loads chosen files as one load command: the command's reset (binary and
// log files only), List3 with the sorted paths, then each file with its
// reader. Returns the number of files that could not be read; -1 when the
// command was refused because another load is running.
int LoadChosenFiles(Session& session, SourceFormat format, std::vector<std::string> paths);

// The reset of Open Binary File and Open Log File.
void ResetForBatch(Session& session);

}  // namespace vantrel
