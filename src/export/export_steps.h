#pragma once
// Steps shared by the telemetry CSV and the report, which both go beside the
// loaded input and tell their result in the status line.
#include <string>
#include <string_view>

#include "export/export_name.h"
#include "state/output_file.h"
#include "state/session.h"

namespace vantrel {

// The loaded inputs, which no export replaces: the batch's files and the
// current path.
std::vector<std::string> ExportInputs(const Session& session);
// False, with "no input file" in the status line, when nothing was loaded.
bool HasInputFile(Session& session);
// The file that an export with this first line may write, passing over the
// inputs of the batch: beside the loaded input (ChooseExportTarget with its
// stem), or, when chosen is given, the name the user chose in a save dialog
// (ChosenExportTarget).
ExportTarget TargetOf(const Session& session, std::string_view what, std::string_view extension,
                      std::string_view firstLine, std::string_view chosen);
// For a target without a path: the status line says that the preferred name
// could not be written, and a message box says why. Returns false.
bool RefuseWithoutName(Session& session, std::string_view what, std::string_view extension, std::string_view chosen);
// Commits the file; the status line says it has been written (and which
// foreign file was kept), or that it could not be, with a message box naming
// the reason.
bool CommitExport(Session& session, OutputFile& file, const ExportTarget& target);

}  // namespace vantrel
