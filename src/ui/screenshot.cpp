#include "ui/screenshot.h"

#include <QBuffer>
#include <QByteArray>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImageWriter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ui/main_window.h"

namespace vantrel::ui {
namespace {

// The encoded image in a given format; empty with the reason when it failed.
std::string Encode(const QImage& image, const char* format, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) {
    error = writer.errorString().toStdString();
    if (error.empty()) error = "the image could not be encoded";
    return {};
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Widgets hidden for the copy, shown again as they were on every way out.
// They keep their room meanwhile, so that nothing else moves in the picture.
class HiddenWhileCopying {
 public:
  explicit HiddenWhileCopying(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
      if (w->isHidden()) continue;
      hidden_.push_back({w, w->sizePolicy()});
      QSizePolicy keepRoom = w->sizePolicy();
      keepRoom.setRetainSizeWhenHidden(true);
      w->setSizePolicy(keepRoom);
      w->hide();
    }
  }
  ~HiddenWhileCopying() {
    for (const auto& [widget, policy] : hidden_) {
      widget->show();
      widget->setSizePolicy(policy);
    }
  }
  HiddenWhileCopying(const HiddenWhileCopying&) = delete;
  HiddenWhileCopying& operator=(const HiddenWhileCopying&) = delete;

 private:
  std::vector<std::pair<QWidget*, QSizePolicy>> hidden_;
};

// The focus is parked on the client area itself for the copy, so that the
// focus frame of the control clicked last (the day list, say) is not in the
// picture; it goes back afterwards. Parked, not cleared: a window without a
// focus widget hands the focus to its first control when it is activated.
class FocusParkedWhileCopying {
 public:
  explicit FocusParkedWhileCopying(QWidget& window, QWidget& client)
      : focused_(window.focusWidget()), client_(&client) {
    client.setFocus(Qt::OtherFocusReason);
  }
  ~FocusParkedWhileCopying() {
    if (focused_)
      focused_->setFocus(Qt::OtherFocusReason);
    else if (client_)
      client_->clearFocus();
  }
  FocusParkedWhileCopying(const FocusParkedWhileCopying&) = delete;
  FocusParkedWhileCopying& operator=(const FocusParkedWhileCopying&) = delete;

 private:
  QPointer<QWidget> focused_, client_;
};

// Median cut over the distinct colours of an image, weighted by their pixel
// counts. Every colour falls into exactly one box, so mapping a pixel to its
// palette entry is a lookup, not a nearest-colour search.
struct ColourCount {
  QRgb colour;
  std::uint32_t count;
};

int Channel(QRgb c, int channel) { return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c); }

struct Box {
  std::size_t begin = 0, end = 0;
  std::uint64_t pixels = 0;
  int channel = 0;  // the channel of the widest range
  int range = 0;    // 0: one colour, nothing to split

  std::uint64_t score() const { return pixels * static_cast<std::uint64_t>(range); }
};

Box MakeBox(const std::vector<ColourCount>& colours, std::size_t begin, std::size_t end) {
  Box box{begin, end};
  std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
  for (std::size_t i = begin; i < end; ++i) {
    box.pixels += colours[i].count;
    for (int ch = 0; ch < 3; ++ch) {
      lo[ch] = std::min(lo[ch], Channel(colours[i].colour, ch));
      hi[ch] = std::max(hi[ch], Channel(colours[i].colour, ch));
    }
  }
  for (int ch = 0; ch < 3; ++ch) {
    if (hi[ch] - lo[ch] > box.range) {
      box.range = hi[ch] - lo[ch];
      box.channel = ch;
    }
  }
  return box;
}

// Splits a box at the weighted median of its widest channel.
std::pair<Box, Box> Split(std::vector<ColourCount>& colours, const Box& box) {
  const int ch = box.channel;
  std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
            colours.begin() + static_cast<std::ptrdiff_t>(box.end),
            [ch](const ColourCount& a, const ColourCount& b) { return Channel(a.colour, ch) < Channel(b.colour, ch); });
  std::uint64_t sum = 0;
  std::size_t mid = box.begin + 1;
  for (std::size_t i = box.begin; i < box.end; ++i) {
    sum += colours[i].count;
    if (2 * sum >= box.pixels) {
      mid = i + 1;
      break;
    }
  }
  mid = std::clamp(mid, box.begin + 1, box.end - 1);
  return {MakeBox(colours, box.begin, mid), MakeBox(colours, mid, box.end)};
}

QRgb MeanColour(const std::vector<ColourCount>& colours, const Box& box) {
  std::array<std::uint64_t, 3> sum{};
  for (std::size_t i = box.begin; i < box.end; ++i)
    for (int ch = 0; ch < 3; ++ch) sum[ch] += std::uint64_t(Channel(colours[i].colour, ch)) * colours[i].count;
  auto mean = [&](int ch) { return static_cast<int>((sum[ch] + box.pixels / 2) / box.pixels); };
  return qRgb(mean(0), mean(1), mean(2));
}

}  // namespace

QImage IndexedWithTransparent(const QImage& source, QRgb transparent) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  transparent |= 0xff000000u;
  std::unordered_map<QRgb, std::uint32_t> counts;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] != transparent) ++counts[line[x]];
  }
  std::vector<ColourCount> colours;
  colours.reserve(counts.size());
  for (const auto& [colour, count] : counts) colours.push_back({colour, count});

  std::vector<Box> boxes;
  if (!colours.empty()) boxes.push_back(MakeBox(colours, 0, colours.size()));
  constexpr std::size_t kOpaqueEntries = 255;  // and one for the transparent colour
  while (boxes.size() < kOpaqueEntries) {
    const auto widest =
        std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.score() < b.score(); });
    if (widest == boxes.end() || widest->score() == 0) break;
    const auto [left, right] = Split(colours, *widest);
    *widest = left;
    boxes.push_back(right);
  }

  QList<QRgb> palette{qRgba(qRed(transparent), qGreen(transparent), qBlue(transparent), 0)};
  std::unordered_map<QRgb, std::uint8_t> index;
  index.reserve(colours.size());
  for (const Box& box : boxes) {
    QRgb mean = MeanColour(colours, box);
    // A mean of several colours may land on the transparent one; only the
    // colour itself is transparent, so its neighbour stands in.
    if (mean == transparent) mean = qRgb(qRed(mean), qGreen(mean), qBlue(mean) ^ 1);
    const auto entry = static_cast<std::uint8_t>(palette.size());
    palette.push_back(mean);
    for (std::size_t i = box.begin; i < box.end; ++i) index[colours[i].colour] = entry;
  }

  QImage indexed(image.size(), QImage::Format_Indexed8);
  indexed.setColorTable(palette);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < image.width(); ++x) out[x] = line[x] == transparent ? 0 : index[line[x]];
  }
  return indexed;
}

WindowCamera::WindowCamera(MainWindow& window, std::function<void()> render)
    : window_(window), render_(std::move(render)) {}

std::string WindowCamera::CopyClientArea() {
  QWidget* client = window_.centralWidget();
  if (!client) return {};
  QImage image;
  {
    // Parked first: hiding a focused control would hand its focus on.
    const FocusParkedWhileCopying parked(window_, *client);
    const HiddenWhileCopying hidden{window_.chartBars, window_.screenshotButton};
    // The window repaints without the two controls; user input waits, so no
    // command runs in the middle of the screenshot.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (duringCopy) duringCopy();
    image = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  if (image.isNull()) return {};
  std::string error;
  return Encode(image, "bmp", error);
}

void WindowCamera::Refresh() {
  if (render_) render_();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::string WindowCamera::ConvertToPng(std::string_view bitmap, std::string& error) {
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bitmap.data()), static_cast<int>(bitmap.size()), "BMP")) {
    error = "the bitmap could not be read";
    return {};
  }
  return Encode(IndexedWithTransparent(image, kTransparentGrey), "png", error);
}

}  // namespace vantrel::ui
