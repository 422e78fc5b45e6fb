#pragma once
// The main window's controls as plain data. Core procedures write here
// exactly where the window's controls change; the Qt window renders it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/channel_catalogue.h"
#include "state/pass_quality_report.h"
#include "state/source_format.h"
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
// The validity text while raw values are shown: their records hold other
// fields in the validity slots.
inline constexpr std::string_view kRawValuesText = "raw values";
// The note above the values while raw values are shown.
inline constexpr std::string_view kRawCountsNote = "raw counts of Vantrel-2";

// A combo box: the shown text and the list to choose from. The list starts
// with the text shown at first, grows, and starts again with a new batch.
class ComboBox {
 public:
  explicit ComboBox(std::string_view text) : text_(text), items_{std::string(text)} {}
  const std::string& text() const { return text_; }
  const std::vector<std::string>& items() const { return items_; }
  void SetText(std::string text);
  // Adds item at the end unless the list holds it already.
  void AddItem(std::string_view item);
  // The list and the text back to the first entry alone.
  void Reset();
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  std::uint64_t revision() const { return revision_; }

 private:
  std::string text_;
  std::vector<std::string> items_;
  bool enabled_ = true;
  std::uint64_t revision_ = 0;
};

// A batch as the "Recent files" submenu keeps it: its reader and its files,
// in the order the batch loaded them.
struct RecentBatch {
  // The reader of every file; empty: each file's extension picks its own.
  std::optional<SourceFormat> format = SourceFormat::Binary;
  std::vector<std::string> paths;
};

// The "Recent files" submenu: the batches loaded last, newest first, one
// entry per list of files, at most kMaxEntries.
class RecentBatches {
 public:
  static constexpr std::size_t kMaxEntries = 8;
  const std::vector<RecentBatch>& entries() const { return entries_; }
  // The batch goes to the top with its reader; an entry of the same files
  // leaves its place, and the oldest beyond kMaxEntries leaves the list.
  void Add(RecentBatch batch);
  // The entry of these files leaves the list.
  void Remove(const std::vector<std::string>& paths);
  // Every entry leaves the list.
  void Clear();
  std::uint64_t revision() const { return revision_; }

 private:
  std::vector<RecentBatch> entries_;
  std::uint64_t revision_ = 0;
};

// Where a fitter message came from: the record its frame became and the
// frame's moment.
struct MessageMark {
  int record = 0;           // 0: the store no longer holds it (emptied since)
  std::int64_t moment = 0;  // UTC seconds, where timed
  bool timed = false;       // the frame's time could be read
  bool operator==(const MessageMark&) const = default;
};

// The marks of the fitter messages, one per message in their order. They
// belong to one generation of the text: once the text is cleared they count
// as none, whoever cleared it.
class MessageMarks {
 public:
  // A message of the frame being decoded, appended to text while the store
  // holds frameCount records. Its record is the next one (a frame's record is
  // appended after its payload) until the frame's end settles it.
  void Add(const AppendOnlyText& text, int frameCount, std::optional<std::int64_t> moment);
  // The frame whose messages were added last became record.
  void Settle(int record);
  // The store was emptied while the messages stay: their records are gone.
  void ForgetRecords();
  // Room for this many more marks: a load reserves them with the text, so
  // that the marks are not copied again and again as they grow.
  void Reserve(std::size_t more) { marks_.reserve(marks_.size() + more); }
  // The marks of text's messages; none when they belong to an earlier text.
  std::span<const MessageMark> Of(const AppendOnlyText& text) const;
  std::uint64_t revision() const { return revision_; }

 private:
  std::vector<MessageMark> marks_;
  std::uint64_t generation_ = 0;  // of the text the marks belong to
  std::size_t unsettled_ = 0;     // marks from here on wait for their frame's end
  int unsettledCount_ = -1;       // the store's record count when they came
  std::uint64_t revision_ = 0;
};

// Value boxes exist for the real-time slots and the WOD solar current; unit
// labels for those and the two of the WOD tab.
constexpr bool HasValueBox(int slot) { return IsRealtimeSlot(slot) || slot == kWodSolarCurrentSlot; }
constexpr bool HasUnitLabel(int slot) {
  return HasValueBox(slot) || slot == kWodMseUnitSlot || slot == kWodPanelUnitSlot;
}

// Groups of controls that change together; a window renders a group when its
// revision has moved since it last looked.
enum class ViewGroup {
  ValueBoxes,  // valueBox texts
  Captions,    // channelLabel, unitLabel, historyChartCaption, wodChartCaption, hrdChartCaption
  Selection,   // chosenButton, valueBox backgrounds
  Counter,     // frameCounter, frameSelector
  OrbitSets,   // wodSetSelector, hrdSetSelector, wodSetPosition, hrdSetPosition, wodSetNote, hrdSetNote,
               // wodSetTime, hrdSetTime, wodChannelsEnabled, hrdChannelsEnabled
  Status,      // statusLine
  Lamp,        // validityLamp, validityText, timeLabel
  Messages,    // fitterMessages, fitterMessageMarks
  Combo,       // dayList, chosenDay
  Menus,       // validOnly, showRawChecked, chartBars, timeAxis, timeAxisAvailable, screenshotButton,
               // loadCommandsEnabled, recentMenu, following
  Busy,        // busy pointer
  Pass,        // passQuality, passScope
};
inline constexpr int kViewGroupCount = static_cast<int>(ViewGroup::Pass) + 1;  // Pass is the last

using SlotTexts = std::array<Tracked<std::string>, kChannelSlots>;

struct ViewState {
  SlotTexts valueBox;                                          // value box of a slot
  std::array<Tracked<Rgb>, kChannelSlots> valueBoxBackground;  // its background
  SlotTexts channelLabel;                                      // channel name
  SlotTexts unitLabel;                                         // channel unit
  Tracked<int> chosenButton = -1;                              // the chosen selector button, -1 for none
  Tracked<std::string> frameCounter;                           // frame counter "#n / count"
  AppendOnlyText fitterMessages;                               // the message frames' texts, "FMn: " first
  MessageMarks fitterMessageMarks;                             // record and moment of each message
  Tracked<std::string> statusLine;                             // what the last command did, or why it did nothing
  Tracked<Rgb> validityLamp = kLampSilver;                     // green valid, red invalid, silver no record or raw
  Tracked<std::string> validityText;                           // beside the lamp: "telemetry valid", ...
  Tracked<std::string> wodSetPosition;                         // WOD set position "p/max"
  Tracked<std::string> wodChartCaption;                        // the group on the WOD tab's chart
  Tracked<std::string> hrdChartCaption;                        // the group on the HRD tab's chart
  Tracked<std::string> hrdSetPosition;                         // HRD set position "p/max"
  Tracked<std::string> wodSetNote;                             // beside wodSetPosition: what the set lacks
  Tracked<std::string> hrdSetNote;                             // beside hrdSetPosition: what the set lacks
  Tracked<std::string> wodSetTime;                             // time text of the WOD set shown, on its tab
  Tracked<std::string> hrdSetTime;                             // time text of the HRD set shown, on its tab
  Tracked<bool> wodChannelsEnabled = false;                    // the WOD tab's channel buttons: a WOD set is held
  Tracked<bool> hrdChannelsEnabled = false;                    // the HRD tab's channel buttons: an HRD set is held
  Tracked<std::string> timeLabel;                              // time text of the shown frame or set
  Tracked<std::string> chosenDay;                              // the day chosen in the day filter
  Tracked<std::string> historyChartCaption;                    // caption of the channel chart frame
  ScrollBar frameSelector;                                     // the record shown, 1..frame count
  ScrollBar wodSetSelector;                                    // the WOD set shown, 1..WOD sets held
  ScrollBar hrdSetSelector;                                    // the HRD set shown, 1..HRD sets held
  ComboBox dayList{kAllDays};                                  // day filter
  std::vector<std::string> loadNotes;                          // the last load's notes on its files, in statusLine
  Tracked<bool> validOnly = true;                              // valid-only filter's check mark
  Tracked<bool> showRawChecked = false;      // "Show Raw Values" check mark, showing Session::rawMode: validOnly greyed
  Tracked<bool> chartBars = true;            // the history chart draws bars (ticked) or lines
  Tracked<bool> timeAxis = false;            // the history chart's x axis is time
  Tracked<bool> timeAxisAvailable = false;   // every shown record has a time
  Tracked<bool> screenshotButton = true;     // screenshot button visible
  Tracked<bool> loadCommandsEnabled = true;  // the load commands are enabled (greyed while a load runs)
  RecentBatches recentMenu;                  // "Recent files" submenu
  Tracked<bool> following = false;           // a recording is followed: "Stop following" on, the day list off
  Tracked<bool> busy = false;                // busy mouse pointer

  // The Pass tab: its report and the scope it shows (an index into the
  // report's scopes).
  Tracked<PassQualityReport> passQuality;
  Tracked<int> passScope = 0;

  ViewState() {
    for (auto& back : valueBoxBackground) back = kWindowGrey;
  }

  // Sum of the revisions of the group's controls: it moves whenever one of
  // them changes.
  std::uint64_t Revision(ViewGroup group) const;
};

// "#" + position of frameSelector + " / " + frameCount; "0 frames" when
// there is no record
std::string FrameCounterText(const ViewState& view, int frameCount);
// position "/" maximum of a set scroll bar, e.g. "1/3"
std::string OrbitSetPositionText(const ScrollBar& bar);

}  // namespace vantrel
