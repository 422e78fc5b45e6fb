#include "state/view_state.h"

#include <algorithm>

namespace vantrel {

void ScrollBar::SetMax(int m) {
  max = m;
  SetValue(value);
}

void ScrollBar::SetValue(int v) { value = std::clamp(v, std::min(min, max), std::max(min, max)); }

std::string FrameCounterText(const ViewState& view, int frameCount) {
  std::string text = "#";
  text += std::to_string(view.HScroll1.value);
  text += " / ";
  text += std::to_string(frameCount);
  return text;
}

std::string SetPositionText(const ScrollBar& bar) {
  return std::to_string(bar.value) + "/" + std::to_string(bar.max);
}

}  // namespace vantrel
