#pragma once
// The pass quality report: what the loaded files hold and what they lack,
// computed from the quality collector's notes and the store, per file and
// for all files of the load: frames read by class, duplicates, records valid
// and invalid, gaps and resets of the sequence numbers, the time span and
// reception gaps, WOD and HRD sets complete and incomplete, and what the
// readers passed over or read in part, by reason. Every text of the report
// is made here; the Pass tab and `vantrel-decode --quality` only lay it out.
#include <cstdint>
#include <span>
#include <string>

#include "state/pass_quality_report.h"
#include "state/session.h"

namespace vantrel {

// What the report reads of a record: 24 bytes instead of the record's
// values, so that a streamed load can keep one for every record it hands on.
struct RecordSummary {
  std::int64_t moment = 0;     // seconds since 1970 (UTC) when timed
  std::uint32_t reboot = 0;    // the reboot count, when numbered
  std::uint32_t sequence = 0;  // the sequence number, when numbered
  bool valid = false;          // the validity lamp is green
  bool timed = false;          // the record's time could be read
  bool numbered = false;       // the reboot count and sequence number are whole counters
};
RecordSummary SummarizeRecord(const RealtimeRecord& record);

// The report of what the collector noted, records[n - 1] being record n. In
// raw mode it has no scopes and a note says why.
PassQualityReport BuildPassQuality(const QualityCollector& quality, std::span<const RecordSummary> records,
                                   bool rawMode);
// The report of the session's load: the store's records.
PassQualityReport BuildPassQuality(const Session& session);

// "45 s", "2 min 05 s", "1 h 02 min 05 s", "3 d 04 h 05 min".
std::string DurationText(std::int64_t seconds);

}  // namespace vantrel
