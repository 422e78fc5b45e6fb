#pragma once
// What the window shows while a recording is followed: the selectors that
// stand at their newest entry move on with the records and sets that arrive
// (one the user moved back stays), the history chart grows, and the status
// line says how fresh the feed is.
#include <array>
#include <string>
#include <string_view>

#include "state/orbit_set_kind.h"
#include "state/session.h"

namespace vantrel {

// Which selectors stand at their newest entry: the frame selector, and the
// set selector of each kind (by KindIndex). A selector without entries yet
// stands there too.
struct NewestShown {
  bool frame = true;
  std::array<bool, kOrbitSetKinds.size()> sets{true, true};
};
NewestShown NewestShownOf(const ViewState& view);

// After a piece of the followed file was decoded (the store held
// recordsBefore records before it): each selector that stood at its newest
// entry moves to the newest now, the frame selector with the frame view, a
// set selector with its position label and, when the chosen channel is of its
// kind, the chart; the others stay. The history chart of real-time channels
// grows by the new records.
void ShowArrivals(Session& session, const NewestShown& before, int recordsBefore);
// The frame selector and both set selectors to their newest entry, with what
// they show: following the newest again after the user paged back.
void ShowNewest(Session& session);

// "following NAME: waiting for data" before the first record, else
// "following NAME: N frames, last at TIME (S s ago)".
std::string FollowingStatusText(std::string_view name, int frames, std::string_view lastTime, long secondsAgo);

}  // namespace vantrel
