#pragma once
// Steps shared by the telemetry CSV and the report, which both go beside the
// loaded input and tell their result in the status line.
#include <string>

#include "state/output_file.h"
#include "state/session.h"

namespace vantrel {

// False, with "no input file" in the status line, when nothing was loaded.
bool HasInputFile(Session& session);
// Commits the file; the status line says it has been written, or that it
// could not be, with a message box naming the reason.
bool CommitExport(Session& session, OutputFile& file, const std::string& name);

}  // namespace vantrel
