#include "view/follow_view.h"

#include "state/orbit_sets.h"
#include "view/channel_chart.h"
#include "view/frame_view.h"
#include "view/orbit_charts.h"

namespace vantrel {
namespace {

// A selector of an empty store stands at 1 over a maximum of 0: at the newest
// too, so that the first record to arrive is shown.
bool AtNewest(const ScrollBar& selector) { return selector.value() >= selector.max(); }

// The set selector of a kind to its newest set, with its position label and,
// when the chosen channel is of that kind, the chart.
void ShowNewestSet(Session& session, const OrbitSetKind& kind) {
  ScrollBar& selector = OrbitSetSelector(session.view, kind);
  if (AtNewest(selector)) return;
  selector.SetValue(selector.max());
  OrbitSetPositionLabel(session.view, kind) = OrbitSetPositionText(selector);
  ShowSetNoteAndTime(session, kind);
  if (KindOfSlot(session.selectedChannel) == &kind) DrawChannelChart(session, session.selectedChannel);
}

void ShowNewestFrame(Session& session) {
  const int frames = session.store.frameCount();
  if (frames == 0) return;
  session.view.frameSelector.SetValue(frames);
  ShowCurrentFrame(session);
}

}  // namespace

NewestShown NewestShownOf(const ViewState& view) {
  NewestShown shown;
  shown.frame = AtNewest(view.frameSelector);
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    shown.sets[KindIndex(*kind)] = AtNewest(OrbitSetSelector(view, *kind));
  return shown;
}

void ShowArrivals(Session& session, const NewestShown& before, int recordsBefore) {
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    if (before.sets[KindIndex(*kind)]) ShowNewestSet(session, *kind);
  if (session.store.frameCount() == recordsBefore) return;
  if (before.frame) ShowNewestFrame(session);
  if (IsRealtimeSlot(session.selectedChannel)) GrowChannelChart(session);
}

void ShowNewest(Session& session) {
  for (const OrbitSetKind* kind : kOrbitSetKinds) ShowNewestSet(session, *kind);
  ShowNewestFrame(session);
}

std::string FollowingStatusText(std::string_view name, int frames, std::string_view lastTime, long secondsAgo) {
  std::string text = "following ";
  text.append(name).append(": ");
  if (frames == 0) return text.append("waiting for data");
  text.append(std::to_string(frames)).append(frames == 1 ? " frame" : " frames");
  return text.append(", last at ").append(lastTime).append(" (").append(std::to_string(secondsAgo)).append(" s ago)");
}

}  // namespace vantrel
