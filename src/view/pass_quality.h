#pragma once
// The pass quality report: what the loaded files hold and what they lack,
// computed from the quality collector's notes and the store, per file and
// for all files of the load: frames read by class, duplicates, records valid
// and invalid, gaps and resets of the sequence numbers, the time span and
// reception gaps, WOD and HRD sets complete and incomplete, and what the
// readers passed over or read in part, by reason. Every text of the report
// is made here; the Pass tab and `vantrel-decode --quality` only lay it out.
#include <cstdint>
#include <string>

#include "state/pass_quality_report.h"
#include "state/session.h"

namespace vantrel {

// The report of what the collector noted of the store's records. In raw mode
// it has no scopes and a note says why.
PassQualityReport BuildPassQuality(const QualityCollector& quality, const TelemetryStore& store, bool rawMode);
inline PassQualityReport BuildPassQuality(const Session& session) {
  return BuildPassQuality(session.quality, session.store, session.rawMode);
}

// "45 s", "2 min 05 s", "1 h 02 min 05 s", "3 d 04 h 05 min".
std::string DurationText(std::int64_t seconds);

}  // namespace vantrel
