/*
 * Text and file steps of the orbit-set CSV exports. OrbitSetCsvText builds the whole file in
 * memory, PlainOrbitSetTarget or ChosenExportTarget picks where it goes, and WriteOrbitSetCsv
 * writes it through OutputFile. The result it returns is tagged with the kind. NoSuchSetText and
 * NoReceivedDataNote make status texts about the sets held and the rows without data.
 */
#include "export/orbit_set_csv.h"

#include "export/export_name.h"
#include "export/export_steps.h"
#include "state/output_file.h"
#include "view/number_text.h"
#include "view/orbit_charts.h"

namespace vantrel {

std::string NoSuchSetText(const OrbitSetKind& kind, int number, int held) {
  const std::string name(kind.name);
  // The wording follows the count: 0 gives "no WOD sets", 1 gives "1 WOD set", 3 gives "3 WOD
  // sets".
  const std::string sets = held == 0   ? "no " + name + " sets"
                           : held == 1 ? "1 " + name + " set"
                                       : std::to_string(held) + " " + name + " sets";
  return "there is no " + name + " set " + std::to_string(number) + "; the loaded files hold " + sets;
}

std::string NoReceivedDataNote(const OrbitSetKind& kind, std::uint16_t missing) {
  std::vector<int> rows;
  // Sample numbers start at 1, matching the data rows below the header.
  for (int s = 1; s <= kind.samples; ++s)
    if (SampleMissing(kind, missing, s)) rows.push_back(s);
  // With no sample missing, the note is empty and can be appended as it is.
  if (rows.empty()) return {};
  return (rows.size() == 1 ? "; row " : "; rows ") + NumberListText(rows) + (rows.size() == 1 ? " holds" : " hold") +
         " no received data (" + MissingChunksText(kind, missing) + ")";
}

std::string OrbitSetCsvText(const OrbitSetKind& kind, const OrbitSetView<const double>& set,
                            std::string_view decimalSeparator) {
  std::string text(kind.csvHeader);
  text += "\r\n";
  // One line per sample, with the channels across it: channel[c][s] is column c of row s.
  for (int s = 0; s < set.samples(); ++s) {
    for (int c = 0; c < set.channels; ++c) {
      if (c > 0) text += ';';
      AppendGeneralNumberText(text, set.channel[c][s], decimalSeparator);
    }
    text += "\r\n";
  }
  return text;
}

ExportTarget PlainOrbitSetTarget(const Session& session, const OrbitSetKind& kind,
                                 const std::filesystem::path& folder) {
  // The folder stays in the stem, so a numbered alternative lands in the same folder. For example,
  // folder f and vantrel2_wod.csv split into stem f/vantrel2_wod and extension .csv.
  const ChosenName name = SplitChosenName((folder / kind.csvFileName).string());
  return ChooseExportTarget(name.stem, "export", name.extension, kind.csvHeader, ExportInputs(session));
}

ExportResult WriteOrbitSetCsv(Session& session, const OrbitSetKind& kind, const std::filesystem::path& folder,
                              std::optional<int> setNumber, const std::filesystem::path& chosenFile) {
  const int number = setNumber.value_or(OrbitSetSelector(session.view, kind).value());
  // A set the store does not hold would be written as zeros.
  const int held = SetCount(session.store, kind);
  if (number < 1 || number > held) return NoSuchSetRefusal(kind, number, held);
  const OrbitSetView<const double> set = SetOf(session.store, kind, number);
  const std::string text = OrbitSetCsvText(kind, set, session.host.DecimalSeparator());

  // wanted is the file that was asked for; the refusal and the failure name it even when the
  // target is a numbered alternative.
  const std::filesystem::path wanted = chosenFile.empty() ? folder / kind.csvFileName : chosenFile;
  const ExportTarget target =
      chosenFile.empty() ? PlainOrbitSetTarget(session, kind, folder)
                         : ChosenExportTarget(wanted.string(), "export", kind.csvHeader, ExportInputs(session));
  // An empty path means neither the name nor any numbered name after it may be written, so nothing
  // is written.
  if (target.path.empty()) {
    const ChosenName name = SplitChosenName(wanted.string());
    ExportResult refusal = Refused(ExportRefusal::NoFreeName, wanted.string());
    refusal.error = NoFreeNameText(name.stem, "export", name.extension);
    refusal.errorPath = wanted.string();
    refusal.kind = &kind;
    return refusal;
  }
  OutputFile file(target.path);
  file.Write(text);
  // Commit tells whether the file was written whole. On failure the message names wanted, while
  // the folder test uses the real target.
  if (!file.Commit()) {
    ExportResult failure = WriteFailure(wanted, target.path, file.error());
    failure.kind = &kind;
    return failure;
  }
  ExportResult written = Written(target.path, target.kept, set.samples());
  written.kind = &kind;
  written.number = number;
  written.held = held;
  written.missingChunks = *set.missingChunks;
  return written;
}

}  // namespace vantrel
