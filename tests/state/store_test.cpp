/*
 * Checks the telemetry store's empty start, reset, capacity refusals and set addressing, then the
 * catalogue's channel labels and the scroll bar's clamping. Each test builds its own session or
 * store, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "state/channel_catalogue.h"
#include "state/errors.h"
#include "state/session.h"
#include "state/view_state.h"

namespace vantrel {
namespace {

// A record counts as empty when every value is 0 and its time is the empty string.
bool IsEmpty(const RealtimeRecord& r) {
  for (double v : r.values)
    if (v != 0) return false;
  return r.time.empty();
}

TEST(TelemetryStore, StartsEmptyWithZeroChunks) {
  HeadlessHost host;
  Session session(host);
  EXPECT_EQ(session.store.frameCount(), 0);
  // Record(n) is readable before anything is appended, up to kMaxRecords, and yields an empty
  // record.
  EXPECT_TRUE(IsEmpty(session.store.Record(1)));
  EXPECT_TRUE(IsEmpty(session.store.Record(kMaxRecords)));
  // Each decode chunk starts as 1600 zero bits. The HRD chunks are checked only at indices 1 to 3.
  for (const BitSeq& chunk : session.decode.wodChunks) EXPECT_EQ(chunk.ToText(), std::string(1600, '0'));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(session.decode.hrdChunks[i].ToText(), std::string(1600, '0'));
}

TEST(TelemetryStore, ResetLeavesNoEarlierDataReadable) {
  HeadlessHost host;
  Session session(host);
  TelemetryStore& store = session.store;
  for (int i = 0; i < 10; ++i) {
    RealtimeRecord& r = store.AppendRecord();
    r.time = "t";
    r.values.fill(7);
  }
  store.AppendWodSet().samples[0][0] = 5;
  session.rawMode = true;
  session.currentPath = "kept";
  session.decode.wodChunks[3] = BitSeq::FromText("1");
  // ResetStore drops records and sets and clears rawMode. It keeps currentPath and gives chunk 3
  // back its 1600 bits, not the 1-bit text set above.
  ResetStore(session);
  for (int i = 0; i < 3; ++i) store.AppendRecord();
  EXPECT_EQ(store.frameCount(), 3);
  EXPECT_TRUE(IsEmpty(store.Record(1)));
  // Record 4 lies past the three new records and must not show the old value 7.
  EXPECT_TRUE(IsEmpty(store.Record(4)));
  EXPECT_EQ(store.wodCount(), 0);
  EXPECT_EQ(store.Wod(1).samples[0][0], 0);
  EXPECT_FALSE(session.rawMode);
  EXPECT_EQ(session.currentPath, "kept");
  EXPECT_EQ(session.decode.wodChunks[3].size(), 1600u);
}

TEST(TelemetryStore, RefusesAppendsBeyondCapacity) {
  // Records have the fixed limit kMaxRecords. The WOD and HRD limits here come from setCapacity 3.
  TelemetryStore store(/*setCapacity=*/3);
  for (int i = 0; i < kMaxRecords; ++i) store.AppendRecord();
  for (int i = 0; i < 3; ++i) store.AppendWodSet();
  for (int i = 0; i < 3; ++i) store.AppendHrdSet();
  // Each entry is one append that must fail, paired with the text its error message must contain.
  const struct {
    void (*append)(TelemetryStore&);
    const char* held;
  } appends[] = {{[](TelemetryStore& s) { s.AppendRecord(); }, "records (50000 held)"},
                 {[](TelemetryStore& s) { s.AppendWodSet(); }, "WOD sets (3 held)"},
                 {[](TelemetryStore& s) { s.AppendHrdSet(); }, "HRD sets (3 held)"}};
  for (const auto& a : appends) {
    try {
      a.append(store);
      ADD_FAILURE() << "append beyond capacity accepted: " << a.held;
    } catch (const VantrelError& e) {
      // A refused append throws VantrelError with kErrStoreFull and leaves the counts checked
      // below unchanged.
      EXPECT_EQ(e.number(), kErrStoreFull);
      EXPECT_NE(std::string(e.what()).find(a.held), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(store.frameCount(), kMaxRecords);
  EXPECT_EQ(store.wodCount(), 3);
  EXPECT_EQ(store.hrdCount(), 3);
}

// Sets are allocated as they arrive, in blocks: a set stays where it was
// written while the store grows past several blocks, and each is found by
// its number.
TEST(TelemetryStore, SetsStayInPlaceAsTheStoreGrows) {
  TelemetryStore store;
  EXPECT_EQ(store.setCapacity(), kMaxSets);
  // 3000 sets of each kind spans several allocation blocks, so growth past a block is exercised.
  constexpr int kSets = 3000;  // several blocks of each kind
  const WodSet* firstWod = &store.AppendWodSet();
  const HrdSet* firstHrd = &store.AppendHrdSet();
  for (int n = 2; n <= kSets; ++n) {
    WodSet& wod = store.AppendWodSet();
    wod.time = std::to_string(n);
    wod.samples[13][103] = n;
    store.AppendHrdSet().samples[6][59] = static_cast<std::uint16_t>(n + 1);
  }
  // The address of set 1 taken before growth is still the address Wod(1) and Hrd(1) return after
  // growth.
  EXPECT_EQ(&store.Wod(1), firstWod);
  EXPECT_EQ(&store.Hrd(1), firstHrd);
  for (int n = 2; n <= kSets; ++n) {
    ASSERT_EQ(store.Wod(n).time, std::to_string(n));
    ASSERT_EQ(store.Wod(n).samples[13][103], n);
    ASSERT_EQ(store.Hrd(n).samples[6][59], n + 1);
  }
  // Reading one past the last set gives a set with an empty time, not an error.
  EXPECT_TRUE(store.Wod(kSets + 1).time.empty());
  store.ClearSets();
  EXPECT_EQ(store.wodCount(), 0);
  // After ClearSets the first append must come back zeroed, not as the old set 1 holding 2 at
  // [13][103].
  EXPECT_EQ(store.AppendWodSet().samples[13][103], 0);  // a fresh set, not the old one
}

TEST(ChannelCatalogue, InitChannelLabelsLeavesSlotsWithoutChannel) {
  ViewState view;
  // Every label is first set to "x", so a slot still holding "x" afterwards was left untouched by
  // InitChannelLabels.
  for (int k = 0; k < kChannelSlots; ++k) view.channelLabel[k] = view.unitLabel[k] = std::string("x");
  InitChannelLabels(view);
  EXPECT_EQ(view.channelLabel[0], "Solar voltage X");
  EXPECT_EQ(view.unitLabel[0], "mV");
  EXPECT_EQ(view.unitLabel[6], "");  // an empty unit is set as an empty caption
  EXPECT_EQ(view.channelLabel[25], "5v0 bus voltage ");
  EXPECT_EQ(view.channelLabel[73], "Total System Curr");
  EXPECT_EQ(view.channelLabel[91], "Batt Volt");
  // Slots 58, 59, 74..84 and 92, 93 have no channel, and their labels stay as they were.
  for (int k : {58, 59, 74, 80, 84, 92, 93}) EXPECT_EQ(view.channelLabel[k], "x") << k;
  for (int k : {58, 59, 60, 64, 71}) EXPECT_EQ(view.unitLabel[k], "x") << k;
}

TEST(ScrollBar, LoweringTheMaximumPullsTheValueDown) {
  ScrollBar bar;
  bar.SetMax(50);
  bar.SetValue(40);
  // Lowering the maximum to 10 pulls the value 40 down to 10. Raising it again to 100 does not
  // restore 40.
  bar.SetMax(10);
  EXPECT_EQ(bar.value(), 10);
  bar.SetMax(100);
  EXPECT_EQ(bar.value(), 10);
  EXPECT_EQ(OrbitSetPositionText(bar), "10/100");
}

}  // namespace
}  // namespace vantrel
