#pragma once
// The screenshot button: the window's client area saved as a bitmap under the
// screenshot name, then converted to a PNG beside it, which replaces the
// bitmap. The window copies and converts the picture; this layer names,
// writes and reports.
#include <string>
#include <string_view>

#include "commands/command_results.h"
#include "state/session.h"

namespace vantrel {

// What only a window can do for a screenshot.
class ScreenshotCamera {
 public:
  virtual ~ScreenshotCamera() = default;
  // The client area as the bytes of a BMP file, copied with the chart style
  // box and the screenshot button hidden; both are shown again before it
  // returns. Empty when nothing could be copied.
  virtual std::string CopyClientArea() = 0;
  // Puts the session's state on screen (the status line before a conversion).
  virtual void Refresh() = 0;
  // The PNG of a bitmap: RGB (240, 240, 240) transparent, at most 256
  // colours. Empty, with the reason in error, when it failed.
  virtual std::string ConvertToPng(std::string_view bitmap, std::string& error) = 0;
};

namespace cmd {

// Click of screenshotButton: copies the client area, saves it as a bitmap (a
// file of that name is replaced only when it is an image; otherwise a free
// name is taken and the status line says so), "<name> saved", then converts
// it to a PNG, deletes the bitmap and ends with "<PNG name> converted and
// saved" (ScreenshotText). A bitmap that cannot be written gives a message
// and a status line without success; a failed conversion gives a message and
// keeps the bitmap. Returns what was done.
ScreenshotResult TakeScreenshot(Session& session, ScreenshotCamera& camera);

}  // namespace cmd
}  // namespace vantrel
