#pragma once
// The main window's controls as plain data. Core procedures write here
// exactly where the window's controls change; the Qt window renders it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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
struct ScrollBar {
  int min = 1;
  int max = 1;
  int value = 1;
  bool enabled = true;
  void SetMax(int m);
  void SetValue(int v);
};

struct ComboBox {
  std::string text;
  std::vector<std::string> items;
};

inline constexpr int kControlSlots = 94;

// Value boxes exist for slots 0..59 and 71; unit labels for 0..60, 64 and 71.
constexpr bool HasText1(int k) { return (k >= 0 && k <= 59) || k == 71; }
constexpr bool HasLabel2(int k) { return (k >= 0 && k <= 60) || k == 64 || k == 71; }

struct ViewState {
  std::array<std::string, kControlSlots> Text1;     // value box of a slot
  std::array<Rgb, kControlSlots> Text1Back;         // its background
  std::array<std::string, kControlSlots> Label1;    // channel name
  std::array<std::string, kControlSlots> Label2;    // channel unit
  int Option1 = -1;                                 // the chosen selector button, -1 for none
  std::string Text2;                                // frame counter "#n / count"
  std::string Text3;                                // fitter messages
  std::string Text4;                                // status line
  Rgb Shape1 = kLampSilver;                         // validity lamp
  std::string Label3;                               // validity text
  std::string Label4;                               // WOD set position "p/max"
  std::string Label5;                               // WOD chart caption
  std::string Label6;                               // HRD chart caption
  std::string Label7;                               // HRD set position "p/max"
  std::string Label8;                               // time text of the shown frame or set
  std::string Label9;                               // the day chosen in the day filter
  std::string Frame1;                               // caption of the channel chart frame
  ScrollBar HScroll1;                               // frame selector
  ScrollBar HScroll2;                               // WOD set selector
  ScrollBar HScroll3;                               // HRD set selector
  ComboBox Combo1{"all days", {}};                  // day filter
  std::vector<std::string> List3;                   // sorted paths of the last batch
  bool MnuShowOnlyValidData = true;                 // valid-only filter's check mark
  bool Check1 = true;                               // bar (ticked) or line chart
  bool Command1 = true;                             // screenshot button visible
  bool busy = false;                                // busy mouse pointer

  ViewState() { Text1Back.fill(kWindowGrey); }
};

// "#" + position of HScroll1 + " / " + frameCount
std::string FrameCounterText(const ViewState& view, int frameCount);
// position "/" maximum of a set scroll bar, e.g. "1/3"
std::string SetPositionText(const ScrollBar& bar);

}  // namespace vantrel
