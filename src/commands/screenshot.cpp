/*
 * Takes a screenshot in two stages: the camera copies the client area, which is saved as a bitmap,
 * and the camera then converts it to a PNG. Names come from ScreenshotFileName and ImageTarget,
 * and any existing file that is not an image of the same kind is left alone. The result is updated
 * at each stage, and ScreenshotText turns it into the status line. The camera's Refresh shows that
 * status line before the conversion or the error message. A failure before the bitmap is written
 * ends as Failed; a failure after it leaves the bitmap and the BitmapKept result.
 */
#include "commands/screenshot.h"

#include <filesystem>

#include "commands/screenshot_name.h"
#include "state/output_file.h"

namespace vantrel::cmd {
namespace {

// Writes bytes whole under target; the reason when it failed.
std::string WriteWhole(const std::filesystem::path& target, std::string_view bytes) {
  // The caller reads an empty error() after Commit as success.
  OutputFile out(target);
  out.Write(bytes);
  out.Commit();
  return out.error();
}

}  // namespace

ScreenshotResult TakeScreenshot(Session& session, ScreenshotCamera& camera) {
  const std::filesystem::path wanted =
      ScreenshotFileName(session.imagePath, session.view.dayList.text(), session.currentPath);
  // The result starts as Failed under the wanted name, so a status line built from it claims no
  // success.
  ScreenshotResult result{ScreenshotOutcome::Failed, wanted.string(), {}, {}, {}};
  // No bitmap: the status line says so, and is on screen with the message.
  auto fail = [&](const std::filesystem::path& name, const std::string& why) {
    // The failed name is wanted before a target exists, or the numbered target once writing to it
    // failed.
    result.bitmap = name.string();
    session.view.statusLine = ScreenshotText(result);
    camera.Refresh();
    ShowWriteError(session.host, name, why);
    return result;
  };
  const std::string bitmap = camera.CopyClientArea();
  if (bitmap.empty()) return fail(wanted, "the window could not be copied");
  // kBmpMagic lets an existing bitmap under this name be overwritten; any other file moves the
  // name on to "-2", "-3" and so on.
  const std::filesystem::path target = ImageTarget(wanted, kBmpMagic);
  if (target.empty()) return fail(wanted, "this name and the numbered names after it belong to other files");
  if (const std::string error = WriteWhole(target, bitmap); !error.empty())
    return fail(target, error + " (the screenshot folder is IMAGE_PATH of conf.ini)");
  // The bitmap field holds the real target, which can differ from wanted.
  result = {ScreenshotOutcome::BitmapKept, wanted.string(), target.string(), {}, {}};
  session.view.statusLine = ScreenshotText(result);
  camera.Refresh();

  // The PNG beside the bitmap, which it then replaces. On any failure the
  // bitmap stays and so does the status line.
  std::string error;
  const std::string png = camera.ConvertToPng(bitmap, error);
  // The PNG follows the bitmap actually written, so "shot-2.bmp" gives "shot-2.png".
  const std::filesystem::path pngWanted = PngNameFor(target);
  if (png.empty()) {
    session.host.ShowMessage(
        target.string() + " could not be converted to PNG: " + error + "; the bitmap has been kept.", "Error",
        MessageIcon::Information);
    return result;
  }
  const std::filesystem::path pngTarget = ImageTarget(pngWanted, kPngMagic);
  // An unusable name sets error, which skips the write at the next step.
  if (pngTarget.empty()) error = "this name and the numbered names after it belong to other files";
  if (error.empty()) error = WriteWhole(pngTarget, png);
  if (!error.empty()) {
    // The message names pngWanted when no target was found, otherwise the target tried.
    session.host.ShowMessage((pngTarget.empty() ? pngWanted : pngTarget).string() + " could not be written: " + error +
                                 "; the bitmap " + target.string() + " has been kept.",
                             "Error", MessageIcon::Information);
    return result;
  }
  std::error_code ec;
  // The bitmap is removed only after the PNG is written, and the error_code overload keeps a
  // failed removal from throwing, so the outcome is still Converted.
  std::filesystem::remove(target, ec);
  result.outcome = ScreenshotOutcome::Converted;
  result.pngWanted = pngWanted.string();
  result.png = pngTarget.string();
  session.view.statusLine = ScreenshotText(result);
  return result;
}

}  // namespace vantrel::cmd
