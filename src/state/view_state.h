#pragma once
// The main window's controls as plain data. Core procedures write here
// exactly where the window's controls change; the Qt window renders it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/channel_catalogue.h"
#include "state/tracked.h"

namespace vantrel {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWindowGrey{240, 240, 240};
inline constexpr Rgb kLampSilver{192, 192, 192};
inline constexpr Rgb kLampGreen{0, 255, 0};
inline constexpr Rgb kLampRed{255, 0, 0};
inline constexpr Rgb kSelectedYellow{255, 255, 192};
inline constexpr Rgb kWhite{255, 255, 255};

// A horizontal scroll bar: a value within min..max. Lowering the maximum
// below the value pulls the value down to it.
class ScrollBar {
 public:
  int min() const { return min_; }
  int max() const { return max_; }
  int value() const { return value_; }
  bool enabled() const { return enabled_; }
  void SetMax(int m);
  void SetValue(int v);
  void SetEnabled(bool e);
  std::uint64_t revision() const { return revision_; }

 private:
  int min_ = 1;
  int max_ = 1;
  int value_ = 1;
  bool enabled_ = true;
  std::uint64_t revision_ = 0;
};

// The day filter's first entry: the whole current file.
inline constexpr std::string_view kAllDays = "all days";

// A combo box: the shown text and the list to choose from (the list only
// grows). The list starts with the text shown at first.
class ComboBox {
 public:
  explicit ComboBox(std::string_view text) : text_(text), items_{std::string(text)} {}
  const std::string& text() const { return text_; }
  const std::vector<std::string>& items() const { return items_; }
  void SetText(std::string text);
  // Adds item at the end unless the list holds it already.
  void AddItem(std::string_view item);
  std::uint64_t revision() const { return revision_; }

 private:
  std::string text_;
  std::vector<std::string> items_;
  std::uint64_t revision_ = 0;
};

// Value boxes exist for slots 0..59 and 71; unit labels for 0..60, 64 and 71.
constexpr bool HasText1(int k) { return (k >= 0 && k <= 59) || k == 71; }
constexpr bool HasLabel2(int k) { return (k >= 0 && k <= 60) || k == 64 || k == 71; }

// Groups of controls that change together; a window renders a group when its
// revision has moved since it last looked.
enum class ViewGroup {
  ValueBoxes,  // Text1 texts
  Captions,    // Label1, Label2, Frame1, Label5, Label6
  Selection,   // Option1, Text1 backgrounds
  Counter,     // Text2, HScroll1
  OrbitSets,   // HScroll2, HScroll3, Label4, Label7
  Status,      // Text4
  Lamp,        // Shape1, Label3, Label8
  Messages,    // Text3
  Combo,       // Combo1, Label9
  Menus,       // MnuShowOnlyValidData, Check1, Command1, loadCommands
  Busy,        // busy pointer
};
inline constexpr int kViewGroupCount = 11;

using SlotTexts = std::array<Tracked<std::string>, kChannelSlots>;

struct ViewState {
  SlotTexts Text1;                                  // value box of a slot
  std::array<Tracked<Rgb>, kChannelSlots> Text1Back;  // its background
  SlotTexts Label1;                                 // channel name
  SlotTexts Label2;                                 // channel unit
  Tracked<int> Option1 = -1;                        // the chosen selector button, -1 for none
  Tracked<std::string> Text2;                       // frame counter "#n / count"
  AppendOnlyText Text3;                             // fitter messages
  Tracked<std::string> Text4;                       // status line
  Tracked<Rgb> Shape1 = kLampSilver;                // validity lamp
  Tracked<std::string> Label3;                      // validity text
  Tracked<std::string> Label4;                      // WOD set position "p/max"
  Tracked<std::string> Label5;                      // WOD chart caption
  Tracked<std::string> Label6;                      // HRD chart caption
  Tracked<std::string> Label7;                      // HRD set position "p/max"
  Tracked<std::string> Label8;                      // time text of the shown frame or set
  Tracked<std::string> Label9;                      // the day chosen in the day filter
  Tracked<std::string> Frame1;                      // caption of the channel chart frame
  ScrollBar HScroll1;                               // frame selector
  ScrollBar HScroll2;                               // WOD set selector
  ScrollBar HScroll3;                               // HRD set selector
  ComboBox Combo1{kAllDays};                        // day filter
  std::vector<std::string> List3;                   // sorted paths of the last batch (never shown)
  Tracked<bool> MnuShowOnlyValidData = true;        // valid-only filter's check mark
  Tracked<bool> Check1 = true;                      // bar (ticked) or line chart
  Tracked<bool> Command1 = true;                    // screenshot button visible
  Tracked<bool> loadCommands = true;                // the load commands are enabled (greyed while a load runs)
  Tracked<bool> busy = false;                       // busy mouse pointer

  ViewState() {
    for (auto& back : Text1Back) back = kWindowGrey;
  }

  // Sum of the revisions of the group's controls: it moves whenever one of
  // them changes.
  std::uint64_t Revision(ViewGroup group) const;
};

// "#" + position of HScroll1 + " / " + frameCount
std::string FrameCounterText(const ViewState& view, int frameCount);
// position "/" maximum of a set scroll bar, e.g. "1/3"
std::string SetPositionText(const ScrollBar& bar);

}  // namespace vantrel
