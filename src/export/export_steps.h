#pragma once
// Steps shared by the exports, which go beside the loaded input (or to a
// name chosen in a save dialog) and return what they did (export_result.h).
#include <optional>
#include <string>
#include <string_view>

#include "export/export_name.h"
#include "export/export_result.h"
#include "state/output_file.h"
#include "state/session.h"

namespace vantrel {

// The loaded inputs, which no export replaces: the batch's files and the
// current path.
std::vector<std::string> ExportInputs(const Session& session);
// NoInputFile when nothing was loaded, else nothing.
std::optional<ExportResult> NoInputRefusal(const Session& session);
// The file that an export with this first line may write, passing over the
// inputs of the batch: beside the loaded input (ChooseExportTarget with its
// stem), or, when chosen is given, the name the user chose in a save dialog
// (ChosenExportTarget).
ExportTarget TargetOf(const Session& session, std::string_view what, std::string_view extension,
                      std::string_view firstLine, std::string_view chosen);
// The refusal for a target without a path: the preferred name could not be
// written, since it and the numbered names after it belong to other files.
ExportResult NoFreeNameRefusal(const Session& session, std::string_view what, std::string_view extension,
                               std::string_view chosen);
// A failed write of target: WriteFailed with the reason, and whether its
// folder takes new files; path names the file the status line names.
ExportResult WriteFailure(const std::filesystem::path& path, const std::filesystem::path& target,
                          const std::string& error);
// Commits the file: written (with the foreign file kept, if any, and rows),
// or WriteFailed.
ExportResult CommitExport(OutputFile& file, const ExportTarget& target, std::int64_t rows);

}  // namespace vantrel
