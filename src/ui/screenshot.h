#pragma once
// The window's part of a screenshot: copying the client area without the
// screenshot controls and without a focus frame, and turning the bitmap into an indexed PNG in the
// process (no other program is started, no shell sees a file name).
#include <QImage>
#include <QRgb>
#include <functional>
#include <string>
#include <string_view>

#include "commands/screenshot.h"

namespace vantrel::ui {

class MainWindow;

// The colour that becomes transparent: the window's background.
inline constexpr QRgb kTransparentGrey = 0xfff0f0f0;  // RGB (240, 240, 240)

class WindowCamera : public ScreenshotCamera {
 public:
  // render puts the session's state into the window.
  WindowCamera(MainWindow& window, std::function<void()> render);

  std::string CopyClientArea() override;
  void Refresh() override;
  std::string ConvertToPng(std::string_view bitmap, std::string& error) override;

  // Runs just before the copy, with the two controls hidden (tests look there).
  std::function<void()> duringCopy;

 private:
  MainWindow& window_;
  std::function<void()> render_;
};

// The image with at most 256 colours: pixels of exactly the colour
// transparent get a palette entry of that colour with alpha 0, and no other
// pixel does; the others keep their colour when there are at most 255 of
// them, else they are reduced by median cut.
QImage IndexedWithTransparent(const QImage& image, QRgb transparent);

}  // namespace vantrel::ui
