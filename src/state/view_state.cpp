#include "state/view_state.h"

#include <algorithm>

namespace vantrel {

void ScrollBar::SetMax(int m) {
  if (m != max_) {
    max_ = m;
    ++revision_;
  }
  SetValue(value_);
}

void ScrollBar::SetValue(int v) {
  const int clamped = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (clamped != value_) {
    value_ = clamped;
    ++revision_;
  }
}

void ScrollBar::SetEnabled(bool e) {
  if (e != enabled_) {
    enabled_ = e;
    ++revision_;
  }
}

void ComboBox::SetText(std::string text) {
  if (text != text_) {
    text_ = std::move(text);
    ++revision_;
  }
}

void ComboBox::AddItem(std::string_view item) {
  if (std::find(items_.begin(), items_.end(), item) != items_.end()) return;
  items_.emplace_back(item);
  ++revision_;
}

namespace {

template <class Array>
std::uint64_t SumRevisions(const Array& controls) {
  std::uint64_t sum = 0;
  for (const auto& c : controls) sum += c.revision();
  return sum;
}

}  // namespace

std::uint64_t ViewState::Revision(ViewGroup group) const {
  switch (group) {
    case ViewGroup::ValueBoxes: return SumRevisions(Text1);
    case ViewGroup::Captions:
      return SumRevisions(Label1) + SumRevisions(Label2) + Frame1.revision() + Label5.revision() + Label6.revision();
    case ViewGroup::Selection: return Option1.revision() + SumRevisions(Text1Back);
    case ViewGroup::Counter: return Text2.revision() + HScroll1.revision();
    case ViewGroup::OrbitSets: return HScroll2.revision() + HScroll3.revision() + Label4.revision() + Label7.revision();
    case ViewGroup::Status: return Text4.revision();
    case ViewGroup::Lamp: return Shape1.revision() + Label3.revision() + Label8.revision();
    case ViewGroup::Messages: return Text3.revision();
    case ViewGroup::Combo: return Combo1.revision() + Label9.revision();
    case ViewGroup::Menus:
      return MnuShowOnlyValidData.revision() + Check1.revision() + Command1.revision() + loadCommands.revision();
    case ViewGroup::Busy: return busy.revision();
  }
  return 0;
}

std::string FrameCounterText(const ViewState& view, int frameCount) {
  std::string text = "#";
  text += std::to_string(view.HScroll1.value());
  text += " / ";
  text += std::to_string(frameCount);
  return text;
}

std::string SetPositionText(const ScrollBar& bar) {
  return std::to_string(bar.value()) + "/" + std::to_string(bar.max());
}

}  // namespace vantrel
