#pragma once
// Loading a batch of chosen files: the file dialog's filters and result, the
// resets of the command, the sorted path list and the reader for each file.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sources/recording_formats.h"
#include "state/session.h"

namespace vantrel {

// The file dialog's buffer for the returned names, in characters.
inline constexpr std::size_t kNameBufferSize = 2048;
// The one German text of the program, kept as users know and match it.
inline constexpr std::string_view kTooManyFilesText = "Es wurden zu viele Dateien ausgewählt!";

// The file dialog's filter of each open command.
inline std::string_view FileDialogFilter(SourceFormat format) { return FormatOf(format).dialogFilter; }

// What the file dialog returned: a cancel, the chosen paths as a list, or the
// name text "directory NUL name NUL name ..." (one full path when a single
// file was chosen).
struct DialogCancelled {};
struct DialogNameText {
  std::string text;
};
using FileDialogResult = std::variant<DialogCancelled, std::vector<std::string>, DialogNameText>;

// The paths of a name text, unsorted: without a NUL the text is one path;
// otherwise the first piece is the directory and each later piece becomes
// directory + separator + piece.
std::vector<std::string> SplitDialogNames(const std::string& text);
// The length in characters of the name text that a list of paths stands for.
std::size_t DialogNameTextLength(const std::vector<std::string>& paths);

// Paths in the order a batch loads them: alphabetical, letter case ignored.
std::vector<std::string> SortBatchPaths(std::vector<std::string> paths);

// One of the three open commands, after the dialog. A cancel, or a choice too
// long for the name buffer (with its message), changes nothing; otherwise as
// LoadChosenFiles. Returns the number of files that could not be read, 0 when
// nothing was loaded, -1 when the command was refused.
int LoadFileBatch(Session& session, SourceFormat format, const FileDialogResult& choice);

// Loads chosen files as one load command: the command's reset (when a file
// of the batch is read as binary or log), batchPaths with the sorted paths,
// then each file with the reader format names, or without a format (a batch
// of mixed kinds, given on the command line or dropped) with the reader its
// extension picks; the batch goes to the top of the recent files when a file
// of it could be read. Returns the number of files that could not be read;
// -1 when the command was refused (another load is running, or
// RefusedInRawMode).
int LoadChosenFiles(Session& session, std::optional<SourceFormat> format, std::vector<std::string> paths);

// Whether a batch empties the store first: when one of its files is read
// with a reader that replaces what is loaded (binary or log).
bool BatchResetsStore(std::optional<SourceFormat> format, const std::vector<std::string>& paths);

// Files of a format that adds to the store (SatNOGS) are refused while raw
// values are shown, with the refusal's event: true then, and nothing changes. A batch
// that empties the store first is not refused.
bool RefusedInRawMode(Session& session, SourceFormat format);
bool RefusedInRawMode(Session& session, std::optional<SourceFormat> format, const std::vector<std::string>& paths);

// The last batch again as one load command, each file with its reader and
// from an emptied store, whatever its format (a SatNOGS batch too). Returns
// as LoadChosenFiles; 0 when no batch was loaded yet.
int ReloadBatch(Session& session);

// The reset of Open Binary File and Open Log File.
void ResetForBatch(Session& session);

}  // namespace vantrel
