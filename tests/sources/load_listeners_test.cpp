// The session hands every load event to each of its listeners, and the
// readers write nothing on the view state themselves: what a load shows is
// the presenter's doing alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/headless_host.h"
#include "faulty_pass.h"
#include "recording_writers.h"
#include "sources/batch.h"
#include "sources/day_filter.h"
#include "sources/follow_reader.h"
#include "sources/raw_reader.h"
#include "state/orbit_set_kind.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Writes a line per event it takes into its log.
class RecordingListener final : public LoadEvents {
 public:
  // The listener keeps only a reference to the caller's vector, so that vector must outlive it;
  // every event becomes one line of text, which lets two listeners' logs be compared with a single
  // equality.
  explicit RecordingListener(std::vector<std::string>& log) : log_(log) {}
  void LoadCommandStarted() override { log_.push_back("command"); }
  void Refused(Refusal reason, std::string_view text) override {
    log_.push_back("refused " + std::to_string(static_cast<int>(reason)) + " " + std::string(text));
  }
  void FileQueued(const std::string& path) override { log_.push_back("queued " + path); }
  void FrameRead(const std::array<std::uint8_t, kFrameBytes>& bytes, FrameClass, int type) override {
    // Only the first byte and the type go into the line, so two frames that agree on both log the
    // same text.
    log_.push_back("frame " + std::to_string(bytes[0]) + " " + std::to_string(type));
  }
  void PassedOver(SkipReason reason, std::uint64_t count) override {
    log_.push_back("passed over " + std::to_string(static_cast<int>(reason)) + " " + std::to_string(count));
  }
  void DayRead(std::string_view day) override { log_.push_back("day " + std::string(day)); }
  // The set kind's key and its number give lines such as "wod 1", which the first test searches
  // for.
  void SetCompleted(const OrbitSetKind& kind, int number, bool) override {
    log_.push_back(std::string(kind.key) + " " + std::to_string(number));
  }
  void MessageAdded(std::string_view prefix, std::string_view text) override {
    log_.push_back("message " + std::string(prefix) + std::string(text));
  }
  void FrameDone(int frameCount) override { log_.push_back("done " + std::to_string(frameCount)); }
  void FileFinished() override { log_.push_back("finished"); }
  void NothingDecoded(std::string_view text) override { log_.push_back("nothing " + std::string(text)); }
  void BatchRead(std::optional<SourceFormat>, const std::vector<std::string>& paths) override {
    log_.push_back("batch of " + std::to_string(paths.size()));
  }

 private:
  std::vector<std::string>& log_;
};

// Builds one simulated pass from the faulty-pass settings and writes it as a binary recording, a
// decoder log and a SatNOGS file in one fresh directory, so every load in these tests decodes the
// same frames.
struct Recordings {
  Recordings() {
    const gen::SimPass pass = gen::SimulatePass(test::FaultyPassConfig());
    gen::WriteBinaryRecording(dir / "pass.vantrelbin", pass);
    gen::WriteDecoderLog(dir / "pass.log", pass);
    gen::WriteSatnogsRecording(dir / "pass.csv", pass);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  // This default initialiser runs before the constructor body, so the directory exists when the
  // three files are written into it.
  std::filesystem::path dir = test::FreshDir("load-listeners");
};

TEST(LoadListeners, ASecondListenerTakesTheEventsThePresenterTakes) {
  const Recordings files;
  HeadlessHost host;
  Session session(host);
  std::vector<std::string> presented, listened;
  // The session owns the presenter; the second listener is only referenced, so it must stay alive
  // while it is registered.
  session.SetPresenter(std::make_unique<RecordingListener>(presented));
  RecordingListener second(listened);
  session.AddLoadListener(second);
  LoadChosenFiles(session, std::nullopt, {files.Path("pass.log"), files.Path("pass.csv")});
  // Equal logs mean both took the same events in the same order.
  EXPECT_EQ(listened, presented);
  // More than one "finished" line shows that each file of the two-file batch sends its own end of
  // file.
  EXPECT_GT(std::count(listened.begin(), listened.end(), "finished"), 1);
  EXPECT_NE(std::find(listened.begin(), listened.end(), "wod 1"), listened.end());
  // Removed, it takes no more.
  session.RemoveLoadListener(second);
  const std::size_t before = listened.size();
  LoadChosenFiles(session, SourceFormat::Binary, {files.Path("pass.vantrelbin")});
  // Once removed, the listener's log does not grow, while the presenter still takes the binary
  // load's events.
  EXPECT_EQ(listened.size(), before);
  EXPECT_GT(presented.size(), before);
}

// With a listener but no presenter, every kind of load decodes and no
// control of the view state moves.
TEST(LoadListeners, ReadersWriteNoViewState) {
  const Recordings files;
  struct Case {
    const char* name;
    std::function<void(Session&)> load;
  };
  // Each case drives one kind of load; cases that chain calls first give the session frames that
  // the later call works on.
  const Case cases[] = {
      {"binary", [&](Session& s) { LoadChosenFiles(s, SourceFormat::Binary, {files.Path("pass.vantrelbin")}); }},
      {"log and SatNOGS",
       [&](Session& s) {
         LoadChosenFiles(s, std::nullopt, {files.Path("pass.log"), files.Path("pass.csv")});
       }},
      {"raw values",
       [&](Session& s) {
         LoadChosenFiles(s, SourceFormat::Binary, {files.Path("pass.vantrelbin")});
         LoadRawFrames(s);
       }},
      {"day filter",
       [&](Session& s) {
         LoadChosenFiles(s, SourceFormat::Log, {files.Path("pass.log")});
         s.programFolder = files.dir;
         ApplyDayFilter(s, "14.03.2026");
       }},
      {"following",
       [&](Session& s) {
         const std::unique_ptr<FollowReader> reader = StartFollowing(s, files.Path("pass.log"), SourceFormat::Log);
         // A failing ASSERT here leaves only the lambda, and the frame-count check below then
         // reports the case.
         ASSERT_TRUE(reader);
         reader->Step();
       }},
      {"refusals",
       [&](Session& s) {
         LoadChosenFiles(s, SourceFormat::Binary, {files.Path("pass.vantrelbin")});
         LoadRawFrames(s);
         // The last three calls of this case are meant to be refused; the frames of the first load
         // keep the store non-empty.
         LoadChosenFiles(s, SourceFormat::Satnogs, {files.Path("pass.csv")});  // while raw values are shown
         StartFollowing(s, files.Path("pass.csv"), SourceFormat::Satnogs);
         ApplyDayFilter(s, "14.03.2026");  // no log files
       }},
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    Session session(host);
    std::vector<std::string> log;
    RecordingListener listener(log);
    session.AddLoadListener(listener);
    std::vector<std::uint64_t> revisions;
    // A revision is recorded for every view group before the load; an unchanged revision
    // afterwards shows that nothing wrote that group.
    for (int g = 0; g < kViewGroupCount; ++g) revisions.push_back(session.view.Revision(static_cast<ViewGroup>(g)));
    c.load(session);
    // Each case must really decode frames, so that it cannot pass by doing nothing.
    EXPECT_GT(session.store.frameCount(), 0) << c.name;
    EXPECT_FALSE(log.empty()) << c.name;
    for (int g = 0; g < kViewGroupCount; ++g)
      EXPECT_EQ(session.view.Revision(static_cast<ViewGroup>(g)), revisions[g]) << c.name << ", group " << g;
    // Without a presenter, neither loads nor refusals put up a host message.
    EXPECT_TRUE(host.messages.empty()) << c.name;
  }
}

}  // namespace
}  // namespace vantrel
