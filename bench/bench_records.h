#pragma once
// Records of a day's pass for the benchmarks: record n is 4 s after 12:00:00.
#include <cmath>
#include <cstdio>
#include <string>

#include "state/slots.h"
#include "state/telemetry_store.h"

namespace vantrel::bench {

inline std::string RecordTime(int n) {
  const int seconds = 12 * 3600 + n * 4;
  char time[32];
  std::snprintf(time, sizeof time, "20.06.2014 %02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  return time;
}

// Fills the store with kMaxRecords records at RecordTime(n), every 50th of
// them invalid (its validity flags 0); fill(n, record) writes the channels.
template <class Fill>
void FillRecords(TelemetryStore& store, Fill fill) {
  for (int n = 1; n <= kMaxRecords; ++n) {
    RealtimeRecord& record = store.AppendRecord();
    record.time = RecordTime(n);
    fill(n, record);
    record.values[kValidEpsSlot] = record.values[kValidPaSlot] = n % 50 != 0;
  }
}

// The four solar panel temperatures, which the history chart overlays.
inline constexpr int kPanelTemperatureSlots[] = {19, 20, 21, 22};

// A full store whose panel temperatures (degrees C, two decimals) swing with
// the orbit, each panel a quarter orbit after the one before, with a ripple.
inline void FillPanelTemperatures(TelemetryStore& store) {
  FillRecords(store, [](int n, RealtimeRecord& record) {
    for (int k = 0; k < 4; ++k)
      record.values[kPanelTemperatureSlots[k]] =
          std::round(100 * (10 + 30 * std::sin(n / 227.0 + k * 1.5708) + n % 23 / 10.0)) / 100;
  });
}

}  // namespace vantrel::bench
