/*
 * Implements the window-model controls, each of which raises its revision only when what it shows
 * changes. ViewState::Revision sums a group's revisions so a window redraws only the groups whose
 * sum moved. The message marks follow the message text's generation and the store's record count.
 * The frame counter and set position texts are formatted here as well.
 */
#include "state/view_state.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace vantrel {

void ScrollBar::SetMax(int m) {
  if (m != max_) {
    max_ = m;
    ++revision_;
  }
  // Re-clamps the current value to the new range: with value 5, SetMax(3) moves the value to 3 and
  // raises the revision twice.
  SetValue(value_);
}

void ScrollBar::SetValue(int v) {
  // Ordering the bounds keeps std::clamp defined when max_ drops below min_. SetMax(0) gives the
  // range 0..1.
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

void ComboBox::Reset() {
  // Already at the first entry alone: returning here leaves the revision where it was.
  if (items_.size() == 1 && text_ == items_.front()) return;
  items_.resize(1);
  text_ = items_.front();
  ++revision_;
}

void ComboBox::SetEnabled(bool e) {
  if (e != enabled_) {
    enabled_ = e;
    ++revision_;
  }
}

void ComboBox::AddItem(std::string_view item) {
  if (std::find(items_.begin(), items_.end(), item) != items_.end()) return;
  items_.emplace_back(item);
  ++revision_;
}

void RecentBatches::Add(RecentBatch batch) {
  // Removing first moves an entry with the same paths to the top instead of keeping two. Paths are
  // compared in order, and the reader is ignored.
  Remove(batch.paths);
  entries_.insert(entries_.begin(), std::move(batch));
  // Drops the oldest entries beyond the limit, which sit at the back.
  if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
  ++revision_;
}

void RecentBatches::Remove(const std::vector<std::string>& paths) {
  const auto gone = std::remove_if(entries_.begin(), entries_.end(),
                                   [&paths](const RecentBatch& entry) { return entry.paths == paths; });
  // Nothing matched: the revision stays.
  if (gone == entries_.end()) return;
  entries_.erase(gone, entries_.end());
  ++revision_;
}

void RecentBatches::Clear() {
  if (entries_.empty()) return;
  entries_.clear();
  ++revision_;
}

namespace {

template <class Array>
std::uint64_t SumRevisions(const Array& controls) {
  std::uint64_t sum = 0;
  // Every counter only grows, so the sum changes whenever any control in the group changes.
  for (const auto& c : controls) sum += c.revision();
  return sum;
}

}  // namespace

std::uint64_t ViewState::Revision(ViewGroup group) const {
  switch (group) {
    case ViewGroup::ValueBoxes:
      return SumRevisions(valueBox);
    case ViewGroup::Captions:
      return SumRevisions(channelLabel) + SumRevisions(unitLabel) + historyChartCaption.revision() +
             wodChartCaption.revision() + hrdChartCaption.revision();
    case ViewGroup::Selection:
      return chosenButton.revision() + SumRevisions(valueBoxBackground);
    case ViewGroup::Counter:
      return frameCounter.revision() + frameSelector.revision();
    case ViewGroup::OrbitSets:
      return wodSetSelector.revision() + hrdSetSelector.revision() + wodSetPosition.revision() +
             hrdSetPosition.revision() + wodSetNote.revision() + hrdSetNote.revision() + wodSetTime.revision() +
             hrdSetTime.revision() + wodChannelsEnabled.revision() + hrdChannelsEnabled.revision();
    case ViewGroup::Status:
      return statusLine.revision();
    case ViewGroup::Lamp:
      return validityLamp.revision() + validityText.revision() + timeLabel.revision();
    case ViewGroup::Messages:
      return fitterMessages.revision() + fitterMessageMarks.revision();
    case ViewGroup::Combo:
      return dayList.revision() + chosenDay.revision();
    case ViewGroup::Menus:
      return validOnly.revision() + showRawChecked.revision() + chartBars.revision() + timeAxis.revision() +
             timeAxisAvailable.revision() + screenshotButton.revision() + loadCommandsEnabled.revision() +
             recentMenu.revision() + following.revision();
    case ViewGroup::Busy:
      return busy.revision();
    case ViewGroup::Pass:
      return passQuality.revision() + passScope.revision();
  }
  // Reached only for a value outside the enumerators.
  return 0;
}

void MessageMarks::Add(const AppendOnlyText& text, int frameCount, std::optional<std::int64_t> moment) {
  // The text was cleared since the last mark, so the old marks belong to an earlier text and are
  // dropped.
  if (text.generation() != generation_) {
    marks_.clear();
    generation_ = text.generation();
    unsettled_ = 0;
  }
  // Records appended since the marks before came: those are settled.
  if (frameCount != unsettledCount_) {
    // A new record count means the frame of the earlier marks has ended. The new frame's marks
    // start at the current end.
    unsettled_ = marks_.size();
    unsettledCount_ = frameCount;
  }
  // For frameCount 4 the mark names record 5, since a frame's record is appended after its
  // payload. An untimed mark stores moment 0.
  marks_.push_back({.record = frameCount + 1, .moment = moment.value_or(0), .timed = moment.has_value()});
  ++revision_;
}

void MessageMarks::Settle(int record) {
  // No mark waits for its frame's end.
  if (unsettled_ >= marks_.size()) return;
  // Only the frame's own record settles them: the count they came with (its
  // record was appended first) or the one after.
  if (record == unsettledCount_ || record == unsettledCount_ + 1)
    for (std::size_t i = unsettled_; i < marks_.size(); ++i) marks_[i].record = record;
  unsettled_ = marks_.size();
  ++revision_;
}

void MessageMarks::ForgetRecords() {
  if (marks_.empty()) return;
  for (MessageMark& mark : marks_) mark.record = 0;
  // Marking all as settled keeps a later Settle from renumbering marks whose records are gone.
  unsettled_ = marks_.size();
  ++revision_;
}

std::span<const MessageMark> MessageMarks::Of(const AppendOnlyText& text) const {
  // Stale marks stay stored until the next Add, but none are shown for a newer text.
  if (text.generation() != generation_) return {};
  return marks_;
}

std::string FrameCounterText(const ViewState& view, int frameCount) {
  // No record, no position: the selector's 1 would name a frame that is not there.
  if (frameCount == 0) return "0 frames";
  // Written in place: a load writes the counter once per frame.
  char text[32] = "#";
  char* end = std::to_chars(text + 1, std::end(text), view.frameSelector.value()).ptr;
  end = std::copy_n(" / ", 3, end);
  end = std::to_chars(end, std::end(text), frameCount).ptr;
  return std::string(text, end);
}

std::string OrbitSetPositionText(const ScrollBar& bar) {
  // A bar at 2 of 7 gives "2/7".
  return std::to_string(bar.value()) + "/" + std::to_string(bar.max());
}

}  // namespace vantrel
