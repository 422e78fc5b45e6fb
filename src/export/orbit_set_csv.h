#pragma once
// What the WOD and HRD CSV exports share: the check of the set number, the
// lines of a set and the writing of the file.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "state/host.h"
#include "state/session.h"
#include "view/number_text.h"

namespace vantrel {

// Whether number names a set the store can hold (1..100); otherwise shows a
// message saying that nothing has been written. kind is "WOD" or "HRD".
bool CheckOrbitSetNumber(Host& host, std::string_view kind, int number);

// The header line, then one line per sample with the channels' general number
// texts joined by ";"; CR LF after every line.
template <std::size_t Channels, std::size_t Samples>
std::string OrbitSetCsvText(std::string_view header,
                            const std::array<std::array<double, Samples>, Channels>& samples,
                            std::string_view decimalSeparator) {
  std::string text(header);
  text += "\r\n";
  for (std::size_t s = 0; s < Samples; ++s) {
    for (std::size_t c = 0; c < Channels; ++c) {
      if (c > 0) text += ';';
      AppendGeneralNumberText(text, samples[c][s], decimalSeparator);
    }
    text += "\r\n";
  }
  return text;
}

// Writes text, which begins with header and CR LF, whole or not at all as
// folder/fileName. A file of that name that this export did not write (no
// such header) is kept, and the text goes to the next usable name of
// export_name.h instead (vantrel2_wod-export.csv, vantrel2_wod-export-2.csv,
// ...); only then does the status line change, saying which file was
// kept, since the set exports otherwise write no status line. status, when
// given, receives the result text ("<path> has been written", with that note).
// A failure shows a "Write Error" message. Returns whether the file was written.
bool WriteOrbitSetFile(Session& session, const std::filesystem::path& folder, std::string_view fileName,
                       std::string_view header, std::string_view text, std::string* status);

}  // namespace vantrel
