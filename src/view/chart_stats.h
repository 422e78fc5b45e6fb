#pragma once
// Statistics of the channels a chart shows over its visible range: minimum,
// maximum, mean and where the extremes are. Computed in one pass, so the
// window can update them while the user zooms and pans.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/orbit_set_kind.h"
#include "state/orbit_sets.h"
#include "state/telemetry_store.h"

namespace vantrel {

// What a chart's x axis counts: record (or sample) numbers, or UTC seconds.
enum class ChartAxis { Record, Time };

struct ChannelStatistics {
  int slot = 0;
  int count = 0;  // values in the range; the others are meaningless when 0
  double min = 0;
  double max = 0;
  double mean = 0;
  double xOfMin = 0;  // the first (smallest x) of equal extremes
  double xOfMax = 0;
};

// Real-time slots (0..59) over the records whose x (record number, or moment
// on the time axis) lies in [from, to]. On the time axis records without a
// moment are left out; with validOnly, invalid records too.
std::vector<ChannelStatistics> RecordStatistics(const TelemetryStore& store, const std::vector<int>& slots,
                                                ChartAxis axis, double from, double to, bool validOnly);
// The channels of one WOD or HRD set (their slots) over the samples whose x
// (sample number, or moment) lies in [from, to]; samples without received
// data are left out.
std::vector<ChannelStatistics> SetStatistics(const OrbitSetView<const double>& set, const OrbitSetKind& kind,
                                             const std::vector<int>& slots, ChartAxis axis, double from, double to);

// One line of statistics, tab separated: name, unit, min, x of min, max,
// x of max, mean. Values as the readout writes them (real-time slots as
// their value boxes, orbit-data samples and every mean with two decimals),
// in the C locale; x as "YYYY-MM-DD hh:mm:ss" or the record number. An empty
// range leaves the five number fields empty.
std::string StatisticsLine(const ChannelStatistics& stats, ChartAxis axis);
// The same for a reader, in the user's decimal form: "Battery Voltage: min
// 7990 at 00:00:00, max 8100 at 23:58:00, mean 8037.50 (4 values)"; x as the
// chart labels it (the date added where withDate).
std::string StatisticsText(const ChannelStatistics& stats, ChartAxis axis, bool withDate,
                           std::string_view decimalSeparator);

class Session;
// The statistics of the history chart's channels over the keys from..to of
// its x axis, as the chart shows them (its axis, its set, the filter).
std::vector<ChannelStatistics> ChartStatistics(const Session& session, double from, double to);

// The x range of a chart of channels of one range (real-time slots over all
// records, or the channels of one kind of orbit set over set setNumber). The
// axis is time where preferTime and every record (or the set) has a moment,
// else the record (sample) number. from and to bound the range: on the time
// axis "hh:mm:ss" (the first such moment at or after the first shown one) or
// "YYYY-MM-DD hh:mm:ss", on the record axis a number; unbounded without them.
// Empty, with the reason in error, for slots of no or of two ranges, or for a
// bound of the wrong form.
struct ChartRange {
  ChartAxis axis;
  double from;
  double to;
};
std::optional<ChartRange> RangeOf(const TelemetryStore& store, const std::vector<int>& slots, int setNumber,
                                  bool preferTime, const std::optional<std::string>& from,
                                  const std::optional<std::string>& to, std::string& error);
// The statistics lines (StatisticsLine) of those channels over the range.
std::vector<std::string> StatisticsLines(const TelemetryStore& store, const std::vector<int>& slots, int setNumber,
                                         const ChartRange& range, bool validOnly);

}  // namespace vantrel
