/*
 * Turns day-filter and screenshot outcomes into status-line text; KeptNote prefixes a note
 * whenever the file written took a different name from the one wanted.
 */
#include "commands/command_results.h"

#include "sources/day_filter.h"

namespace vantrel::cmd {
namespace {

// Equal names give empty text, so the caller's message stands alone; otherwise the passed-over
// name leads the message.
std::string KeptNote(const std::string& wanted, const std::string& taken) {
  if (taken == wanted) return {};
  return wanted + " was not written by this program and has been kept; ";
}

}  // namespace

std::string DayChoiceText(const DayChoice& choice) {
  switch (choice.pick) {
    case DayPick::Following:
      return std::string(kDayFilterWhileFollowingText);
    case DayPick::NoLogFiles:
      return std::string(kNoLogFilesText);
    case DayPick::NoDayLines:
      return NoDayLinesText(choice.day);
    case DayPick::Shown:
    case DayPick::NotWhole:
    case DayPick::LoadRunning:
    case DayPick::ReadFailed:
      break;
  }
  // Shown, NotWhole, LoadRunning, ReadFailed and any value outside the enum end here with empty
  // text.
  return {};
}

std::string ScreenshotText(const ScreenshotResult& result) {
  switch (result.outcome) {
    case ScreenshotOutcome::Failed:
      return result.bitmap + " could not be written";
    case ScreenshotOutcome::BitmapKept:
      return KeptNote(result.wanted, result.bitmap) + result.bitmap + " saved";
    case ScreenshotOutcome::Converted:
      // Both the bitmap and the PNG may have been passed over, so each gets its own note, the
      // bitmap's first.
      return KeptNote(result.wanted, result.bitmap) + KeptNote(result.pngWanted, result.png) + result.png +
             " converted and saved";
  }
  return {};
}

}  // namespace vantrel::cmd
