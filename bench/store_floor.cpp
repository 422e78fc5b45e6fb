// store_floor FILE
//
// The floor of the binary decode: reads FILE as the binary reader does (the
// same input and block size), appends a record to a store for each whole
// 256-byte frame and writes its values from the frame's bytes (value i is
// byte i) with nothing decoded, prints "N records" and ends as vantrel-decode
// ends. bench/run.sh times it against `cat` beside the decode, so that what
// the decode costs above reading the file and filling the store shows.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "sources/binary_reader.h"
#include "sources/recording_input.h"
#include "state/telemetry_store.h"

int main(int argc, char** argv) {
  using namespace vantrel;
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_floor FILE\n");
    return 2;
  }
  try {
    TelemetryStore store;
    RecordingInput input(argv[1], kBinaryLoadBlockBytes);
    std::array<std::uint8_t, kFrameBytes> frame;
    input.ReadFrames(
        input.size(), frame.data(), [&] { return store.frameCount() < kMaxRecords; },
        [&] {
          RealtimeRecord& record = store.AppendRecord();
          for (int i = 0; i < kRealtimeSlots; ++i) record.values[i] = frame[i];
        });
    std::printf("%d records\n", store.frameCount());
    // As vantrel-decode: the system takes the store back with the process.
    std::exit(std::fflush(stdout) == 0 ? 0 : 1);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "store_floor: %s\n", e.what());
    return 1;
  }
}
