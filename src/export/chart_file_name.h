#pragma once
// Names of the files a chart's context menu saves (its image as PNG or SVG,
// its rows in view as CSV), and the texts that say what was copied or saved.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A text as part of a file name: the separators of folders and times ("/",
// "\", ":") become "-", characters that file systems or shells refuse ("*",
// "?", quotes, "<", ">", "|") become "_", control characters spaces; runs
// of spaces become one, and leading or trailing spaces and dots go. At most
// maxBytes bytes, cut at a character's boundary; "chart" when nothing is left.
std::string FileNameSafe(std::string_view text, std::size_t maxBytes = 150);

// The file a chart's save dialog proposes: "caption - input.ext" in the
// loaded input's folder, input being its file name cut at the first dot as
// the exports beside it are named (/data/pass1.log, "Battery Voltage (mV)",
// ".png" -> /data/Battery Voltage (mV) - pass1.png); "caption.ext" without an
// input. extension has its dot.
std::string ChartFileName(std::string_view inputPath, std::string_view caption, std::string_view extension);

// The name chosen in a save dialog with the extension of the filter chosen
// there added, when the name ends in none of the dialog's extensions (case
// ignored): "chart" with the SVG filter gives "chart.svg", "chart.png" stays,
// "pass 1.5" gives "pass 1.5.svg". Extensions with their dots.
std::string WithChosenExtension(std::string_view chosen, std::string_view filterExtension,
                                const std::vector<std::string_view>& extensions);

// What a chart's context menu copies to the clipboard.
enum class ChartCopy { Image, Rows };
// The status line after a copy: "the image of "Battery Voltage (mV)" has been
// copied to the clipboard", "the rows in view of "Battery Voltage (mV)" have
// been copied to the clipboard as CSV".
std::string ChartCopiedText(ChartCopy what, std::string_view caption);

}  // namespace vantrel
