/*
 * Shared steps of the exports: refuse when nothing is loaded, pick the file to write while passing
 * over every loaded input, build the refusal and failure results, and commit the written file. An
 * export calls NoInputRefusal first and then TargetOf. An empty target path leads to
 * NoFreeNameRefusal. After the text is written, CommitExport turns the commit into Written or,
 * through WriteFailure, into WriteFailed.
 */
#include "export/export_steps.h"

#include <unistd.h>

namespace vantrel {

std::optional<ExportResult> NoInputRefusal(const Session& session) {
  if (!session.currentPath.empty()) return std::nullopt;
  return Refused(ExportRefusal::NoInputFile);
}

std::vector<std::string> ExportInputs(const Session& session) {
  std::vector<std::string> inputs = session.batchPaths;
  // The current path is appended after the batch's paths, so it is passed over even when it is not
  // one of them.
  if (!session.currentPath.empty()) inputs.push_back(session.currentPath);
  return inputs;
}

ExportTarget TargetOf(const Session& session, std::string_view what, std::string_view extension,
                      std::string_view firstLine, std::string_view chosen) {
  const std::vector<std::string> inputs = ExportInputs(session);
  if (!chosen.empty()) return ChosenExportTarget(chosen, what, firstLine, inputs);
  return ChooseExportTarget(ExportStem(session.currentPath), what, extension, firstLine, inputs);
}

ExportResult NoFreeNameRefusal(const Session& session, std::string_view what, std::string_view extension,
                               std::string_view chosen) {
  // The name reported is built the same way TargetOf sought it: the input's stem with the export's
  // extension, or the chosen name split into stem and extension.
  const ChosenName name =
      chosen.empty() ? ChosenName{ExportStem(session.currentPath), std::string(extension)} : SplitChosenName(chosen);
  const std::string path = name.stem + name.extension;
  ExportResult refusal = Refused(ExportRefusal::NoFreeName, path);
  refusal.error = NoFreeNameText(name.stem, what, name.extension);
  refusal.errorPath = path;
  return refusal;
}

ExportResult WriteFailure(const std::filesystem::path& path, const std::filesystem::path& target,
                          const std::string& error) {
  std::filesystem::path folder = target.parent_path();
  // A bare file name has an empty parent path; "." makes the test look at the working directory,
  // where such a name is written.
  if (folder.empty()) folder = ".";
  ExportResult failure = Refused(ExportRefusal::WriteFailed, path.string());
  failure.error = error;
  failure.errorPath = target.string();
  // access returns 0 only when this process may write in the folder, so any other return reads as
  // not writable.
  failure.folderWritable = ::access(folder.c_str(), W_OK) == 0;
  return failure;
}

ExportResult CommitExport(OutputFile& file, const ExportTarget& target, std::int64_t rows) {
  // Here path and target are the same file, so the failure names the file that was being written.
  if (!file.Commit()) return WriteFailure(target.path, target.path, file.error());
  return Written(target.path, target.kept, rows);
}

}  // namespace vantrel
