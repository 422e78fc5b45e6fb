#pragma once
// What an export did: the file it wrote, or why it wrote none. The exports
// return this; ExportResultText words it for the status line, and the
// window and the CLI show that text.
#include <cstdint>
#include <optional>
#include <string>

#include "state/orbit_set_kind.h"

namespace vantrel {

class Session;

// Why an export wrote no file.
enum class ExportRefusal : std::uint8_t {
  NoInputFile,      // nothing was loaded, so there is no input to write beside
  NoFrameShown,     // the report prints the frame shown, and there is none
  NoSuchSet,        // the store holds no set of that number
  NoFreeName,       // the name and every numbered name after it belong to other files
  WriteFailed,      // the file could not be written (error says why)
  ForeignFileKept,  // the user kept another program's file chosen in the save dialog
  Cancelled,        // the save dialog was cancelled
};

struct ExportResult {
  std::optional<ExportRefusal> refusal;  // empty: the file was written
  // Written: the file. WriteFailed, NoFreeName: the file the status line
  // names as not written. ForeignFileKept: the file kept.
  std::string path;
  std::string kept;                    // written: a foreign file passed over for path; empty when none
  std::string error;                   // WriteFailed, NoFreeName: the reason, for the "Write Error" message
  std::string errorPath;               // the file that message names
  bool folderWritable = true;          // WriteFailed: whether the target's folder takes new files
  const OrbitSetKind* kind = nullptr;  // the set exports: their kind
  int number = 0;                      // NoFrameShown: the frame shown; NoSuchSet: the set asked for
  int held = 0;                        // NoFrameShown: the frames loaded; NoSuchSet: the sets of the kind held
  std::uint16_t missingChunks = 0;     // a set written: its chunk types never received
  std::int64_t rows = 0;               // written: the lines after the header

  bool written() const { return !refusal; }
  explicit operator bool() const { return written(); }
};

// A result refused for why, naming path (see ExportResult::path).
ExportResult Refused(ExportRefusal why, std::string path = {});
// NoSuchSet: the set number asked for, and how many sets of the kind are held.
ExportResult NoSuchSetRefusal(const OrbitSetKind& kind, int number, int held);
// A written file (and a foreign file kept beside it), with the rows written.
ExportResult Written(std::string path, std::string kept, std::int64_t rows);

// The status-line text of a result: "<path> has been written" (after the note
// of a kept foreign file, and for a set with NoReceivedDataNote), "no input
// file", NoSuchFrameText, NoSuchSetText, "<path> could not be written",
// "<path> has been kept; nothing was written". Empty for Cancelled, which
// leaves the status line as it was.
std::string ExportResultText(const ExportResult& result);

// The text of the "Write Error" message of a failed result; empty when the
// result has none (written, or refused before any name was tried).
std::string ExportErrorText(const ExportResult& result);

// The result shown as the window shows it: its text in the status line
// (unless Cancelled), and for NoFreeName and WriteFailed the "Write Error"
// message. Returns whether the file was written.
bool ShowExportResult(Session& session, const ExportResult& result);

}  // namespace vantrel
