/*
 * Tests how the frame view turns a record into display texts: each channel value by its slot, the
 * validity lamp and time label ShowFrame sets, the frame counter, the page step of the frame
 * selector, and what SelectChannel changes in caption, value box highlight and chosen button. The
 * Fixture loads channel labels first, as captions and texts come from them.
 */
#include "view/frame_view.h"

#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "state/channel_catalogue.h"

namespace vantrel {
namespace {

TEST(ChannelDisplayText, TextsBySlot) {
  struct Case {
    int k;
    double v;
    bool raw;
    const char* sep;
    const char* text;
  };
  const Case cases[] = {
      {14, 3, false, ".", "Watchdog"},    {14, 2, false, ".", "2"},        {15, 1, false, ".", "MPPT"},
      {15, 0, false, ".", "0"},           {15, 2.5, false, ",", "2,5"},    {21, 12.3456, false, ".", "12.35"},
      {21, 12.3456, false, ",", "12,35"}, {36, -3.1, false, ".", "-3.10"}, {16, 0, false, ".", "0.00"},
      {4, 3812.5, false, ".", "3812"},    {4, 3813.5, false, ".", "3814"}, {4, -2.5, false, ".", "-2"},
      {42, 0.4, false, ".", "0"},         {50, 2, false, ".", "True"},     {47, 0, false, ".", "False"},
      {55, -1, false, ".", "ON"},         {56, 0, false, ".", "OFF"},      {14, 3, true, ".", "3"},
      {21, 12.5, true, ".", "12"},        {55, 1, true, ".", "1"},         {59, 7, false, ".", "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChannelDisplayText(c.k, c.v, c.raw, c.sep), c.text) << c.k << " " << c.v;
}

struct Fixture {
  HeadlessHost host;
  Session session{host};
  Fixture() { InitChannelLabels(session.view); }
};

// Record 1 has 1 in slots 47 and 48; record 2 has 0.999 in slot 48, which already turns the lamp
// red.
TEST(FrameView, LampTimeAndCounter) {
  Fixture fx;
  TelemetryStore& s = fx.session.store;
  RealtimeRecord& valid = s.AppendRecord();
  valid.values[47] = 1;
  valid.values[48] = 1;
  valid.time = "2026-03-14 12:34:56";
  RealtimeRecord& almost = s.AppendRecord();
  almost.values[47] = 1;
  almost.values[48] = 0.999;

  ShowFrame(fx.session, 1);
  EXPECT_EQ(fx.session.view.validityLamp, kLampGreen);
  EXPECT_EQ(fx.session.view.validityText, "telemetry valid");
  EXPECT_EQ(fx.session.view.timeLabel, "2026-03-14 12:34:56");
  ShowFrame(fx.session, 2);
  EXPECT_EQ(fx.session.view.validityLamp, kLampRed);
  EXPECT_EQ(fx.session.view.validityText, "telemetry invalid");
  // Frame 3 is past the two records, so every text clears and the lamp goes silver.
  ShowFrame(fx.session, 3);  // above frameCount: no record, nothing shown
  EXPECT_EQ(fx.session.view.timeLabel, "");
  EXPECT_EQ(fx.session.view.valueBox[0], "");
  EXPECT_EQ(fx.session.view.valueBox[21], "");
  EXPECT_EQ(fx.session.view.validityLamp, kLampSilver);
  EXPECT_EQ(fx.session.view.validityText, "");

  fx.session.view.frameSelector.SetMax(2);
  fx.session.view.frameSelector.SetValue(2);
  ShowCurrentFrame(fx.session);
  // The counter reads the selector's value over its maximum.
  EXPECT_EQ(fx.session.view.frameCounter, "#2 / 2");
}

// Page Up and Page Down on the frame selector move by a tenth of the
// frames, rounded, at least one.
TEST(FrameView, PageStepIsATenthOfTheFrames) {
  // 14 frames give 1.4, rounded to 1, and 15 give 1.5, rounded to 2; 0 frames still step by 1.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {14, 1}, {15, 2}, {30, 3}, {240, 24}, {50000, 5000}};
  for (const auto& [frames, step] : cases) EXPECT_EQ(FramePageStep(frames), step) << frames;
}

TEST(SelectChannel, CaptionHighlightAndSelector) {
  struct Case {
    int slot;
    const char* caption;
  };
  // Captions come from the channel labels as they stand: slot 58 has an empty one and slot 25
  // keeps its double space.
  for (const Case& c : {Case{0, "Solar voltage X (mV)"}, Case{6, "Reboot count"}, Case{62, "MSE Temp BP"}, Case{58, ""},
                        Case{25, "5v0 bus voltage  (mV)"}}) {
    Fixture fx;
    SelectChannel(fx.session, c.slot);
    EXPECT_EQ(fx.session.view.historyChartCaption, c.caption);
    EXPECT_EQ(fx.session.selectedChannel, c.slot);
  }
  Fixture fx;
  fx.session.view.chosenButton = 3;
  // Value boxes exist only for slots 0 to 59, so slot 65 whitens them all and highlights none.
  SelectChannel(fx.session, 65);  // no value box: every box whitened
  for (int k = 0; k < 60; ++k) EXPECT_EQ(fx.session.view.valueBoxBackground[k], kWhite);
  EXPECT_EQ(fx.session.view.chosenButton, 65);  // exactly one button chosen: the slot's
  // Slots without a button, -1, 94 and 32767, leave the chosen button, selected channel and
  // caption from slot 65 unchanged.
  for (int outside : {-1, 94, 32767}) {
    SelectChannel(fx.session, outside);  // no such button: nothing changes
    EXPECT_EQ(fx.session.view.chosenButton, 65);
    EXPECT_EQ(fx.session.selectedChannel, 65);
    EXPECT_EQ(fx.session.view.historyChartCaption, "Panel Temp -X");
  }
  SelectChannel(fx.session, 4);
  EXPECT_EQ(fx.session.view.valueBoxBackground[4], kSelectedYellow);
  EXPECT_EQ(fx.session.view.valueBoxBackground[5], kWhite);
}

}  // namespace
}  // namespace vantrel
