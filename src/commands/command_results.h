#pragma once
// What the commands that read again or save a picture did, and the texts the
// status line and the CLI give them. The exports' results are in
// export/export_result.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "sources/day_filter.h"

namespace vantrel::cmd {

using vantrel::DayPick;

// A day picked in the day filter (ChooseDay).
struct DayChoice {
  DayPick pick = DayPick::Shown;
  std::string day;
  bool shown() const { return pick == DayPick::Shown; }
};
// The status-line text of a refusal that leaves the store as it was:
// Following, NoLogFiles, NoDayLines. Empty for the others, whose status line
// is the load's.
std::string DayChoiceText(const DayChoice& choice);
// The refusals the CLI reports on standard error with that text.
constexpr bool IsDayRefusal(DayPick pick) { return pick == DayPick::NoLogFiles || pick == DayPick::NoDayLines; }
inline constexpr std::string_view kDayFilterWhileFollowingText =
    "the day filter is off while a recording is followed; stop following first";

// "Show Raw Values" (ShowRawValues). The refusals come with a message.
enum class RawValues : std::uint8_t {
  Shown,          // the raw values of the last file are in the store
  NothingLoaded,  // refused: no file was loaded
  DecoderLog,     // refused: a decoder log holds no frames
  LoadRunning,    // refused while a load runs
  ReadFailed,     // the file could not be read ("Open Error"); what was read stays
};

// The screenshot button (TakeScreenshot).
enum class ScreenshotOutcome : std::uint8_t {
  Converted,   // the PNG was written and the bitmap removed
  BitmapKept,  // the bitmap was written; its conversion to PNG failed (a message said why)
  Failed,      // no bitmap was written (a message said why)
};
struct ScreenshotResult {
  ScreenshotOutcome outcome = ScreenshotOutcome::Failed;
  std::string wanted;     // the screenshot name
  std::string bitmap;     // Failed: the file not written; else the bitmap written (wanted or a free name)
  std::string pngWanted;  // Converted: the PNG name of the bitmap
  std::string png;        // Converted: the PNG written (pngWanted or a free name)
  bool saved() const { return outcome != ScreenshotOutcome::Failed; }
};
// "<bitmap> could not be written", "<bitmap> saved" or "<png> converted and
// saved", each after "<name> was not written by this program and has been
// kept; " for a name passed over.
std::string ScreenshotText(const ScreenshotResult& result);

}  // namespace vantrel::cmd
