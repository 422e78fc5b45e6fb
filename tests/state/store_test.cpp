#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "state/channel_catalogue.h"
#include "state/errors.h"
#include "state/session.h"
#include "state/view_state.h"

namespace vantrel {
namespace {

bool IsEmpty(const RealtimeRecord& r) {
  for (double v : r.values)
    if (v != 0) return false;
  return r.time.empty();
}

TEST(TelemetryStore, StartsEmptyWithZeroChunks) {
  HeadlessHost host;
  Session session(host);
  EXPECT_EQ(session.store.frameCount(), 0);
  EXPECT_TRUE(IsEmpty(session.store.Record(1)));
  EXPECT_TRUE(IsEmpty(session.store.Record(kMaxRecords)));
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
  ResetStore(session);
  for (int i = 0; i < 3; ++i) store.AppendRecord();
  EXPECT_EQ(store.frameCount(), 3);
  EXPECT_TRUE(IsEmpty(store.Record(1)));
  EXPECT_TRUE(IsEmpty(store.Record(4)));
  EXPECT_EQ(store.wodCount(), 0);
  EXPECT_EQ(store.Wod(1).samples[0][0], 0);
  EXPECT_FALSE(session.rawMode);
  EXPECT_EQ(session.currentPath, "kept");
  EXPECT_EQ(session.decode.wodChunks[3].size(), 1600u);
}

TEST(TelemetryStore, RefusesAppendsBeyondCapacity) {
  TelemetryStore store;
  for (int i = 0; i < kMaxRecords; ++i) store.AppendRecord();
  for (int i = 0; i < kMaxWodSets; ++i) store.AppendWodSet();
  for (int i = 0; i < kMaxHrdSets; ++i) store.AppendHrdSet();
  for (auto append : {+[](TelemetryStore& s) { s.AppendRecord(); }, +[](TelemetryStore& s) { s.AppendWodSet(); },
                      +[](TelemetryStore& s) { s.AppendHrdSet(); }}) {
    try {
      append(store);
      ADD_FAILURE() << "append beyond capacity accepted";
    } catch (const VantrelError& e) {
      EXPECT_EQ(e.number(), kErrStoreFull);
    }
  }
  EXPECT_EQ(store.frameCount(), kMaxRecords);
  EXPECT_EQ(store.wodCount(), kMaxWodSets);
  EXPECT_EQ(store.hrdCount(), kMaxHrdSets);
}

TEST(ChannelCatalogue, InitChannelLabelsLeavesSlotsWithoutChannel) {
  ViewState view;
  for (int k = 0; k < kChannelSlots; ++k) view.channelLabel[k] = view.unitLabel[k] = std::string("x");
  InitChannelLabels(view);
  EXPECT_EQ(view.channelLabel[0], "Solar voltage X");
  EXPECT_EQ(view.unitLabel[0], "mV");
  EXPECT_EQ(view.unitLabel[6], "");  // an empty unit is set as an empty caption
  EXPECT_EQ(view.channelLabel[25], "5v0 bus voltage ");
  EXPECT_EQ(view.channelLabel[73], "Total System Curr");
  EXPECT_EQ(view.channelLabel[91], "Batt Volt");
  for (int k : {58, 59, 74, 80, 84, 92, 93}) EXPECT_EQ(view.channelLabel[k], "x") << k;
  for (int k : {58, 59, 60, 64, 71}) EXPECT_EQ(view.unitLabel[k], "x") << k;
}

TEST(ScrollBar, LoweringTheMaximumPullsTheValueDown) {
  ScrollBar bar;
  bar.SetMax(50);
  bar.SetValue(40);
  bar.SetMax(10);
  EXPECT_EQ(bar.value(), 10);
  bar.SetMax(100);
  EXPECT_EQ(bar.value(), 10);
  EXPECT_EQ(SetPositionText(bar), "10/100");
}

}  // namespace
}  // namespace vantrel
