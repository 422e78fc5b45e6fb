#pragma once
// Moments of records and orbit-set samples for a time axis, the time order of
// a chart's points and where its line must break.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/orbit_set_kind.h"
#include "state/orbit_sets.h"
#include "state/telemetry_store.h"

namespace vantrel {

// A record's moment in UTC seconds since 1970: the date of its line and the
// time of day at characters 12..19 of its time text. Empty when either is
// missing or malformed.
std::optional<std::int64_t> RecordSeconds(const RealtimeRecord& record);
// The same of a day number and a time text (hh:mm:ss, at most followed by more).
std::optional<std::int64_t> Moment(std::int32_t day, std::string_view timeText);
// Sample s (1..samples) of a set: the set's moment counted back by the kind's
// step a sample, the last sample at the set's time. Empty without a moment.
std::optional<std::int64_t> SampleSeconds(const OrbitSetView<const double>& set, const OrbitSetKind& kind, int sample);
// Whether every record numbered first..last has a moment (true for none).
bool RecordsHaveTimes(const TelemetryStore& store, int first, int last);

// The indices that put x in ascending order; equal x keep their order.
std::vector<std::size_t> TimeOrder(const std::vector<double>& x);
// For x in ascending order: the indices i after which the line breaks,
// because x[i + 1] - x[i] exceeds three times the median of the spacings
// greater than zero (two receivers of one pass give many equal times, which
// say nothing of the expected spacing).
std::vector<std::size_t> GapsAfter(const std::vector<double>& sortedX);

// The record with the least moment at or after moment (the lowest number of
// equal ones); empty when none has one.
std::optional<int> FirstRecordAtOrAfter(const TelemetryStore& store, std::int64_t moment);

// An axis label: "hh:mm:ss", with the date ("YYYY-MM-DD hh:mm:ss") when the
// shown data touch two calendar dates.
std::string MomentLabel(std::int64_t utcSeconds, bool withDate);
// Whether moments from first to last (ascending) lie on more than one date.
bool SpansTwoDates(std::int64_t first, std::int64_t last);

// A moment typed by the user: "YYYY-MM-DD hh:mm:ss" (or a "T" between them)
// is that moment; "hh:mm:ss" is the first moment at or after start with that
// time of day. Empty for any other text.
std::optional<std::int64_t> ParseMoment(const std::string& text, std::int64_t start);

// Where a time typed into the go-to box (frameGoTo) leads: to the first
// record in time at or after the moment ParseMoment reads, "hh:mm:ss" counted
// on from the first record in time. A time of day that comes round again
// only after the last record, and a day earlier lies nearer before the first
// record, means that earlier moment. record is 0 where the
// time leads nowhere, and status says why; where the time lies before the
// first record, record is that first one and status says so; else status is
// empty.
struct GoToTarget {
  int record = 0;
  std::string status;
};
GoToTarget RecordAtTypedTime(const TelemetryStore& store, const std::string& text);
// The refusal of a text that is neither a frame number nor a time.
std::string NoFrameOrTimeText(std::string_view text);

}  // namespace vantrel
