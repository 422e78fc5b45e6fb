// Following a recording while it is written: whatever pieces the file grows
// by, the store equals a full load of its bytes up to the last whole frame or
// line, and a file that is truncated (also when written again since),
// replaced or deleted ends the following with a message, keeping what was
// decoded.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "commands/commands.h"
#include "pass_simulator.h"
#include "recording_writers.h"
#include "sources/reader_fixture.h"
#include "state/orbit_sets.h"
#include "state/slots.h"
#include "view/load_presenter.h"
#include "view/number_text.h"
#include "view/pass_quality.h"

namespace vantrel {
namespace {

void Append(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A simulated pass with a second-satellite frame now and then, as the
// recording of the format.
std::string PassBytes(const std::filesystem::path& dir, SourceFormat format, int frames) {
  gen::SimConfig config;
  config.frames = frames;
  config.secondSatelliteEvery = 5;
  const gen::SimPass pass = gen::SimulatePass(config);
  const std::filesystem::path path = dir / "whole";
  if (format == SourceFormat::Log)
    gen::WriteDecoderLog(path, pass);
  else
    gen::WriteBinaryRecording(path, pass);
  return test::ReadFile(path);
}

// The bytes a full load of a growing file would read the same: up to the
// last whole frame, or the last line end.
std::size_t WholeUnits(std::string_view written, SourceFormat format) {
  if (format == SourceFormat::Binary) return written.size() / kFrameBytes * kFrameBytes;
  const std::size_t lf = written.rfind('\n');
  return lf == std::string_view::npos ? 0 : lf + 1;
}

void ExpectSameStore(const Session& got, const Session& want, const std::string& what) {
  const TelemetryStore& a = got.store;
  const TelemetryStore& b = want.store;
  ASSERT_EQ(a.frameCount(), b.frameCount()) << what;
  for (int n = 1; n <= b.frameCount(); ++n) {
    EXPECT_EQ(a.Record(n).time, b.Record(n).time) << what << " record " << n;
    EXPECT_EQ(a.Record(n).day, b.Record(n).day) << what << " record " << n;
    EXPECT_EQ(a.Record(n).values, b.Record(n).values) << what << " record " << n;
  }
  for (const OrbitSetKind* kind : kOrbitSetKinds) {
    ASSERT_EQ(SetCount(a, *kind), SetCount(b, *kind)) << what << " " << kind->key;
    for (int n = 1; n <= SetCount(b, *kind); ++n) {
      const OrbitSetView<const double> x = SetOf(a, *kind, n), y = SetOf(b, *kind, n);
      EXPECT_EQ(*x.time, *y.time) << what << " " << kind->key << " " << n;
      for (int c = 0; c < y.channels; ++c)
        EXPECT_TRUE(std::ranges::equal(x.channel[c], y.channel[c])) << what << " " << kind->key << " " << n;
    }
  }
  EXPECT_EQ(got.view.fitterMessages.text(), want.view.fitterMessages.text()) << what;
  EXPECT_EQ(got.view.dayList.items(), want.view.dayList.items()) << what;
  // The Pass tab too, but for the folder of the file.
  const auto report = [](const Session& session) {
    PassQualityReport r = BuildPassQuality(session);
    for (QualityScope& scope : r.scopes) scope.path = std::filesystem::path(scope.path).filename().string();
    return r;
  };
  EXPECT_TRUE(report(got) == report(want)) << what;
}

// Chunk sizes of a writer that flushes whatever it has: mostly short, some
// long, and every fourth chunk ending between the CR and the LF of a line end.
std::vector<std::size_t> ChunkEnds(std::string_view bytes, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t next = at + 1 + random() % (random() % 4 == 0 ? 3000 : 300);
    if (ends.size() % 4 == 3)
      if (const std::size_t cr = bytes.find("\r\n", at); cr != std::string_view::npos) next = cr + 1;
    at = std::min(next, bytes.size());
    ends.push_back(at);
  }
  return ends;
}

struct GrowingCase {
  const char* name;
  SourceFormat format;
  const char* file;
};

class FollowGrowing : public ::testing::TestWithParam<GrowingCase> {};

TEST_P(FollowGrowing, StoreEqualsAFullLoadAfterEveryChunk) {
  const GrowingCase& c = GetParam();
  test::ReaderFixture fx(std::string("follow-") + c.name, c.format);
  const std::string bytes = PassBytes(fx.dir, c.format, 120);
  const std::filesystem::path path = fx.dir / c.file;
  test::WriteText(path, "");
  std::unique_ptr<FollowReader> reader = cmd::FollowFile(fx.session, path.string(), c.format);
  ASSERT_TRUE(reader);
  EXPECT_EQ(fx.session.view.statusLine.get(), std::string("following ") + c.file + ": waiting for data");

  bool endedInFrame = false, endedInLine = false, endedInCrLf = false;
  std::size_t written = 0, compared = 0;
  for (const std::size_t end : ChunkEnds(bytes, 7)) {
    Append(path, std::string_view(bytes).substr(written, end - written));
    written = end;
    ASSERT_TRUE(cmd::FollowStep(fx.session, *reader));
    const std::size_t whole = WholeUnits(std::string_view(bytes).substr(0, written), c.format);
    endedInFrame |= c.format == SourceFormat::Binary && whole < written;
    endedInLine |= c.format == SourceFormat::Log && whole < written;
    endedInCrLf |= bytes[written - 1] == '\r';
    EXPECT_EQ(reader->bytesRead() - reader->pendingBytes(), whole);
    if (whole == compared) continue;
    compared = whole;
    test::ReaderFixture want(std::string("follow-full-") + c.name, c.format);
    ASSERT_EQ(want.Load({want.Write(c.file, bytes.substr(0, whole))}), 0);
    ExpectSameStore(fx.session, want.session, std::to_string(written) + " bytes written");
    if (HasFailure()) return;
  }
  EXPECT_TRUE(c.format == SourceFormat::Binary ? endedInFrame : endedInLine && endedInCrLf);
  EXPECT_GT(SetCount(fx.session.store, kWod), 0);  // the sets grew too
  // The frame view followed the newest record; nothing asked the user.
  EXPECT_EQ(fx.session.view.frameSelector.value(), fx.session.store.frameCount());
  EXPECT_EQ(fx.session.view.wodSetSelector.value(), SetCount(fx.session.store, kWod));
  EXPECT_TRUE(fx.host.messages.empty());
  EXPECT_TRUE(fx.session.view.following.get());
}

INSTANTIATE_TEST_SUITE_P(Formats, FollowGrowing,
                         ::testing::Values(GrowingCase{"Binary", SourceFormat::Binary, "pass.vantrelbin"},
                                           GrowingCase{"Log", SourceFormat::Log, "pass.log"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What happens to the followed file after its first frames, and what the
// status line then says.
struct EndCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> change;
  const char* status;   // the end of the status line
  const char* message;  // the start of the message; none when empty
};

const EndCase kEndCases[] = {
    {"Truncated", [](const auto& path) { std::filesystem::resize_file(path, kFrameBytes); }, "the file was truncated",
     "pass.vantrelbin was truncated"},
    {"Replaced",
     [](const auto& path) {
       test::WriteText(path.string() + ".new", std::string(20 * kFrameBytes, '\x85'));
       std::filesystem::rename(path.string() + ".new", path);
     },
     "the file was replaced", "pass.vantrelbin was replaced by another file."},
    {"Deleted", [](const auto& path) { std::filesystem::remove(path); }, "the file was deleted",
     "pass.vantrelbin was deleted."},
    {"StoreFull", [](const auto& path) { Append(path, std::string((kMaxRecords + 1) * kFrameBytes, '\x85')); },
     "50000 frames, the store holds no more frames (50000)", ""},
    {"TruncatedAndWrittenAgain",
     [](const auto& path) {
       std::filesystem::resize_file(path, 0);  // copied elsewhere, then truncated in place
       Append(path, std::string(20 * kFrameBytes, '\x85'));
     },
     "the file was truncated and written again", "pass.vantrelbin was truncated and written again"},
};

class FollowEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(FollowEnds, EndsWithAMessageAndKeepsTheStore) {
  const EndCase& c = GetParam();
  test::ReaderFixture fx(std::string("follow-end-") + c.name, SourceFormat::Binary);
  const std::string bytes = PassBytes(fx.dir, SourceFormat::Binary, 30);
  const std::filesystem::path path = fx.dir / "pass.vantrelbin";
  test::WriteText(path, bytes.substr(0, 10 * kFrameBytes + 7));
  std::unique_ptr<FollowReader> reader = cmd::FollowFile(fx.session, path.string(), SourceFormat::Binary);
  ASSERT_TRUE(reader);
  const int frames = fx.session.store.frameCount();
  ASSERT_GT(frames, 0);
  const std::vector<double> newest(fx.Record(frames).values.begin(), fx.Record(frames).values.end());

  c.change(path);
  EXPECT_FALSE(cmd::FollowStep(fx.session, *reader));
  EXPECT_FALSE(cmd::FollowStep(fx.session, *reader));  // ended once, quietly after
  const std::string status = fx.session.view.statusLine;
  EXPECT_TRUE(status.starts_with("stopped following pass.vantrelbin: ")) << status;
  EXPECT_NE(status.find(c.status), std::string::npos) << status;
  EXPECT_FALSE(fx.session.view.following.get());
  if (*c.message) {
    ASSERT_EQ(fx.host.messages.size(), 1u);
    EXPECT_TRUE(fx.host.messages[0].text.starts_with(c.message)) << fx.host.messages[0].text;
    EXPECT_EQ(fx.session.store.frameCount(), frames);  // what was decoded stays
    EXPECT_TRUE(std::ranges::equal(fx.Record(frames).values, newest));
    // The 7 bytes after the last whole frame were left out.
    EXPECT_TRUE(status.ends_with("; " + BytesLeftOutNote(path.string(), 7))) << status;
  } else {
    EXPECT_TRUE(status.ends_with(c.status)) << status;  // the frames not read were whole ones
    EXPECT_TRUE(fx.host.messages.empty());
    EXPECT_EQ(fx.session.store.frameCount(), kMaxRecords);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, FollowEnds, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file truncated in place and written again between two steps, up to or
// past the bytes read: the step compares the last whole frame or line read,
// and the bytes read after it, with the file. Written again with the same
// bytes, the following goes on as if the file had only grown; with other
// bytes there, it ends with the message of the end table above.
enum class Refill { SameBytesAndMore, LaterBytes, OtherLastUnit, OtherPendingByte, OtherBytesSameSize };

struct RefillCase {
  const char* name;
  Refill refill;
};

class FollowRefilled : public ::testing::TestWithParam<std::tuple<SourceFormat, RefillCase>> {};

TEST_P(FollowRefilled, GoesOnOnlyOverTheSameBytes) {
  const auto& [format, c] = GetParam();
  const bool binary = format == SourceFormat::Binary;
  const char* file = binary ? "pass.vantrelbin" : "pass.log";
  test::ReaderFixture fx(std::string("follow-refill-") + c.name, format);
  const std::string bytes = PassBytes(fx.dir, format, 60);
  // Some whole frames or lines, then a piece of the next.
  const std::size_t written = binary ? 10 * kFrameBytes + 7 : bytes.find('\n', bytes.size() / 3) + 1 + 40;
  const std::size_t whole = WholeUnits(std::string_view(bytes).substr(0, written), format);
  ASSERT_LT(whole, written);
  const std::filesystem::path path = fx.dir / file;
  test::WriteText(path, bytes.substr(0, written));
  std::unique_ptr<FollowReader> reader = cmd::FollowFile(fx.session, path.string(), format);
  ASSERT_TRUE(reader);
  ASSERT_TRUE(cmd::FollowStep(fx.session, *reader));
  const int frames = fx.session.store.frameCount();
  ASSERT_GT(frames, 0);

  std::string refill = bytes.substr(0, written + 3000);
  switch (c.refill) {
    case Refill::SameBytesAndMore:
      break;
    case Refill::LaterBytes:  // what the writer logs after the rotation
      refill = bytes.substr(written, written + 3000);
      break;
    case Refill::OtherLastUnit:
      refill[whole - 5] ^= 0x20;
      break;
    case Refill::OtherPendingByte:
      refill[written - 1] ^= 0x20;
      break;
    case Refill::OtherBytesSameSize:
      refill.resize(written);
      refill[whole - 5] ^= 0x20;
      break;
  }
  std::filesystem::resize_file(path, 0);
  Append(path, refill);

  if (c.refill == Refill::SameBytesAndMore) {
    ASSERT_TRUE(cmd::FollowStep(fx.session, *reader));
    EXPECT_TRUE(fx.session.view.following.get());
    test::ReaderFixture want(std::string("follow-refill-full-") + c.name, format);
    ASSERT_EQ(want.Load({want.Write(file, refill.substr(0, WholeUnits(refill, format)))}), 0);
    ExpectSameStore(fx.session, want.session, "written again");
    EXPECT_TRUE(fx.host.messages.empty());
    return;
  }
  EXPECT_FALSE(cmd::FollowStep(fx.session, *reader));
  EXPECT_EQ(reader->end(), FollowEnd::Rewritten);
  EXPECT_FALSE(fx.session.view.following.get());
  EXPECT_EQ(fx.session.store.frameCount(), frames);  // what was decoded stays, nothing of the new bytes
  const std::string status = fx.session.view.statusLine;
  EXPECT_TRUE(status.starts_with(std::string("stopped following ") + file + ": " + std::to_string(frames) +
                                 " frames, the file was truncated and written again; "))
      << status;
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].text, std::string(file) + " was truncated and written again: it no longer holds the " +
                                          std::to_string(written) + " bytes already read. Following stopped; the " +
                                          std::to_string(frames) + " frames decoded stay.");
}

const RefillCase kRefillCases[] = {
    {"SameBytesAndMore", Refill::SameBytesAndMore},     {"LaterBytes", Refill::LaterBytes},
    {"OtherLastUnit", Refill::OtherLastUnit},           {"OtherPendingByte", Refill::OtherPendingByte},
    {"OtherBytesSameSize", Refill::OtherBytesSameSize},
};

INSTANTIATE_TEST_SUITE_P(Refills, FollowRefilled,
                         ::testing::Combine(::testing::Values(SourceFormat::Binary, SourceFormat::Log),
                                            ::testing::ValuesIn(kRefillCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == SourceFormat::Binary ? "Binary" : "Log") +
                                  std::get<1>(info.param).name;
                         });

// A recording that starts empty shows no frame (whatever was shown before),
// then its first frame when it arrives and the newest from then on, as long
// as the user leaves the frame selector there.
TEST(FollowStart, FromAnEmptyFileFollowsTheNewestFrame) {
  test::ReaderFixture fx("follow-empty", SourceFormat::Binary);
  const std::string pass = PassBytes(fx.dir, SourceFormat::Binary, 40);
  ASSERT_EQ(fx.Load({fx.Write("earlier.vantrelbin", pass)}), 0);
  const std::string path = fx.Write("pass.vantrelbin", "");
  std::unique_ptr<FollowReader> reader = cmd::FollowFile(fx.session, path, SourceFormat::Binary);
  ASSERT_TRUE(reader);
  const ViewState& view = fx.session.view;
  EXPECT_EQ(view.frameCounter, "0 frames");
  EXPECT_EQ(view.frameSelector.max(), 0);  // no earlier frame to page to
  EXPECT_EQ(view.validityLamp, kLampSilver);
  EXPECT_EQ(view.valueBox[kSequenceNumberSlot], "");

  std::size_t written = 0;
  for (const std::size_t frames : {3, 9}) {  // frames of the first satellite and of the second
    const std::size_t end = std::min(pass.size(), written + frames * kFrameBytes);
    Append(path, std::string_view(pass).substr(written, end - written));
    written = end;
    ASSERT_TRUE(cmd::FollowStep(fx.session, *reader));
    const int newest = fx.session.store.frameCount();
    ASSERT_GT(newest, 0);
    EXPECT_EQ(view.frameSelector.value(), newest);
    EXPECT_EQ(view.frameCounter, "#" + std::to_string(newest) + " / " + std::to_string(newest));
    EXPECT_EQ(view.valueBox[kSequenceNumberSlot],
              IntegerText(fx.session.store.Record(newest).values[kSequenceNumberSlot]));
    EXPECT_NE(view.validityLamp, kLampSilver);
  }
}

TEST(FollowStart, RunsTheLoadStepsOnceAndRefusesSatnogs) {
  test::ReaderFixture fx("follow-start", SourceFormat::Log);
  // A log whose pass has not started: a header and no frame line.
  const std::string path = fx.Write("pass.log", "Receiver,Serial,Date\r\n");
  fx.session.view.validOnly = true;
  std::unique_ptr<FollowReader> reader = cmd::FollowFile(fx.session, path, SourceFormat::Log);
  ASSERT_TRUE(reader);
  EXPECT_FALSE(fx.session.view.validOnly.get());  // the log reader's untick
  EXPECT_EQ(fx.session.selectedChannel, kDefaultChannelSlot);
  EXPECT_EQ(fx.session.view.statusLine.get(), "following pass.log: waiting for data");
  EXPECT_TRUE(fx.host.messages.empty());  // no "no telemetry" box for a pass yet to come
  EXPECT_EQ(cmd::ChooseDay(fx.session, "2026-03-14").pick, cmd::DayPick::Following);  // no day filter while following

  // Later steps leave the user's choices alone.
  cmd::ChooseChannel(fx.session, 20);
  cmd::ToggleValidOnly(fx.session);
  const std::string log = PassBytes(fx.dir, SourceFormat::Log, 4);
  Append(path, log.substr(log.find('\n') + 1));  // its lines after the header
  ASSERT_TRUE(cmd::FollowStep(fx.session, *reader));
  EXPECT_EQ(fx.session.selectedChannel, 20);
  EXPECT_TRUE(fx.session.view.validOnly.get());

  // Another load ends the following; Reload then reads the file as a load.
  const int frames = fx.session.store.frameCount();
  ASSERT_TRUE(cmd::Reload(fx.session));
  EXPECT_FALSE(fx.session.view.following.get());
  EXPECT_FALSE(cmd::FollowStep(fx.session, *reader));
  EXPECT_GE(fx.session.store.frameCount(), frames);

  const std::string csv = fx.Write("pass.csv", "");
  EXPECT_FALSE(cmd::FollowFile(fx.session, csv, SourceFormat::Satnogs));
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].text, kSatnogsNotFollowedText);
}

}  // namespace
}  // namespace vantrel
