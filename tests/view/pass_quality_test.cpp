// The pass quality report of generated passes with known faults: the counts
// the generator's own account of each frame gives (lost, received twice,
// damaged, reboots, invalid flags), format by format, and the records the
// items lead to.
#include "view/pass_quality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "pass_simulator.h"
#include "recording_writers.h"
#include "sources/reader_fixture.h"
#include "view/frame_view.h"

namespace vantrel {
namespace {

using Counts = std::map<std::string, std::int64_t>;  // "group.key" -> count

Counts CountsOf(const QualityScope& scope) {
  Counts counts;
  for (const QualityGroup& group : scope.groups)
    for (const QualityItem& item : group.items)
      if (item.count) counts[group.key + "." + item.key] = *item.count;
  return counts;
}

const QualityItem& Item(const QualityScope& scope, const std::string& group, const std::string& key) {
  for (const QualityGroup& g : scope.groups)
    for (const QualityItem& item : g.items)
      if (g.key == group && item.key == key) return item;
  ADD_FAILURE() << "no item " << group << "." << key;
  static const QualityItem none;
  return none;
}

void WritePass(const std::filesystem::path& path, const gen::SimPass& pass, SourceFormat format) {
  if (format == SourceFormat::Binary) gen::WriteBinaryRecording(path, pass);
  if (format == SourceFormat::Log) gen::WriteDecoderLog(path, pass);
  if (format == SourceFormat::Satnogs) gen::WriteSatnogsRecording(path, pass);
}

// What the report must count for a pass written in format, from the
// generator's account of every frame.
Counts Expected(const gen::SimPass& pass, SourceFormat format) {
  Counts c;
  const auto add = [&](const std::string& key, std::int64_t n = 1) { c[key] += n; };
  // Every count the report always gives starts at 0.
  for (const char* key :
       {"frames.read", "frames.wod_chunks", "frames.hrd_chunks", "frames.fitter_messages", "frames.other_types",
        "frames.second_satellite", "frames.other_header", "frames.duplicates", "records.records", "records.valid",
        "records.invalid", "records.sequence_gaps", "records.frames_missing", "records.resets", "sets.wod_complete",
        "sets.wod_incomplete", "sets.hrd_complete", "sets.hrd_incomplete"})
    c[key] = 0;
  if (format != SourceFormat::Binary) c["time.reception_gaps"] = c["time.untimed"] = 0;
  int serial = 0;  // the log's frame lines
  for (const gen::SimFrame& f : pass.frames) {
    const int copies = f.dropped ? 0 : f.duplicated ? 2 : 1;
    if (copies == 0 || (format == SourceFormat::Log && f.satellite != 1)) continue;
    serial += f.satellite == 1;
    add("frames.duplicates", copies - 1);
    if (f.satellite == 2) {
      add("frames.read", copies);
      add("frames.second_satellite", copies);
      add("skipped.second_satellite_frames", copies);
      continue;
    }
    if (f.damage >= 0 && format == SourceFormat::Binary) {
      add("frames.read");
      add("frames.other_header");
      add("skipped.other_header_frames");
      continue;
    }
    if (f.damage >= 0 && format == SourceFormat::Satnogs) {
      if (gen::SatnogsDamageOf(f) == gen::SatnogsDamage::Cut) {
        add("skipped.short_lines");
        continue;
      }
      add("skipped.bad_hex");
    }
    if (f.damage >= 0 && format == SourceFormat::Log) {
      static const char* const kLogSkips[] = {"skipped.lines_without_payload", "skipped.bad_numbers",
                                              "skipped.bad_hex"};
      add(kLogSkips[static_cast<int>(gen::LogDamageOf(f))]);
    }
    add("frames.read", copies);
    add("records.records", copies);
    const int type = f.frameType;
    add(type <= 11                               ? "frames.wod_chunks"
        : type == 12 || type == 16 || type == 20 ? "frames.hrd_chunks"
        : type == 23                             ? "frames.other_types"
                                                 : "frames.fitter_messages",
        copies);
    // A log line cut before its payload has no validity flags: invalid.
    const bool cut = format == SourceFormat::Log && f.damage >= 0 && gen::LogDamageOf(f) == gen::LogDamage::Cut;
    add(!cut && f.values[47] == 1 && f.values[48] == 1 ? "records.valid" : "records.invalid", copies);
  }
  if (format == SourceFormat::Log) {
    add("skipped.header_lines");
    add("skipped.status_lines", 2 + serial / 100);  // AOS, LOS and one every 100 frame lines
  }

  // Sequence: runs of frames that did not arrive whole between two that did,
  // of one reboot count; a reboot between two whole frames is a reset.
  const gen::SimFrame* before = nullptr;
  std::int64_t run = 0;
  // Sets: the whole frames of each cycle of 24 frame types.
  std::map<int, std::pair<unsigned, unsigned>> cycles;  // cycle -> WOD mask, HRD mask
  int firstSatellite = 0;
  for (const gen::SimFrame& f : pass.frames) {
    if (f.satellite != 1) continue;
    const int cycle = firstSatellite++ / 24;
    // A damaged frame is gone (binary), cut short (SatNOGS) or read in part.
    if (f.dropped || f.damage >= 0) {
      ++run;
      continue;
    }
    if (before && before->values[6] != f.values[6]) {
      add("records.resets");
    } else if (before && run > 0) {
      add("records.sequence_gaps");
      add("records.frames_missing", run);
    }
    before = &f;
    run = 0;
    auto& [wod, hrd] = cycles[cycle];
    if (f.frameType <= 11) wod |= 1u << f.frameType;
    if (f.frameType == 12 || f.frameType == 16 || f.frameType == 20) hrd |= 1u << ((f.frameType - 12) / 4);
  }
  for (const auto& [cycle, masks] : cycles) {
    if (masks.first) add(masks.first == 0xFFF ? "sets.wod_complete" : "sets.wod_incomplete");
    if (masks.second) add(masks.second == 0x7 ? "sets.hrd_complete" : "sets.hrd_incomplete");
  }

  // Reception gaps: records more than three of the generator's 15 s steps
  // apart (a SatNOGS line cut short leaves no record; a damaged log line does).
  std::int64_t last = -1;
  for (const gen::SimFrame& f : pass.frames) {
    const bool recorded =
        f.satellite == 1 && !f.dropped &&
        (format == SourceFormat::Log || f.damage < 0 || gen::SatnogsDamageOf(f) != gen::SatnogsDamage::Cut);
    if (format == SourceFormat::Binary || !recorded) continue;
    if (last >= 0 && f.timeOfReception - last > 3 * 15) add("time.reception_gaps");
    last = f.timeOfReception;
  }
  return c;
}

struct PassCase {
  const char* name;
  SourceFormat format;
  gen::SimConfig config;
};

gen::SimConfig Config(std::uint64_t seed, int frames, int secondEvery, double drop, double duplicate, double corrupt,
                      double reset) {
  gen::SimConfig config;
  config.seed = seed;
  config.frames = frames;
  config.secondSatelliteEvery = secondEvery;
  config.dropRate = drop;
  config.duplicateRate = duplicate;
  config.corruptRate = corrupt;
  config.resetRate = reset;
  return config;
}

const PassCase kCases[] = {
    {"clean log", SourceFormat::Log, Config(7, 240, 6, 0, 0, 0, 0)},
    {"all faults, binary", SourceFormat::Binary, Config(3, 480, 8, 0.03, 0.02, 0.02, 0.004)},
    {"all faults, log", SourceFormat::Log, Config(3, 480, 8, 0.03, 0.02, 0.03, 0.004)},
    {"all faults, SatNOGS", SourceFormat::Satnogs, Config(3, 480, 8, 0.03, 0.02, 0.02, 0.004)},
    {"losses, binary", SourceFormat::Binary, Config(11, 600, 0, 0.06, 0, 0, 0)},
    {"reboots and doubles, SatNOGS", SourceFormat::Satnogs, Config(5, 300, 5, 0, 0.05, 0, 0.01)},
    {"damage, log", SourceFormat::Log, Config(9, 300, 0, 0, 0, 0.08, 0)},
};

TEST(PassQuality, GeneratedPassesGiveTheirKnownCounts) {
  for (const PassCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const gen::SimPass pass = gen::SimulatePass(c.config);
    test::ReaderFixture fx("quality", c.format);
    const auto path = fx.dir / "pass";
    WritePass(path, pass, c.format);
    fx.Load({path.string()});
    const PassQualityReport report = BuildPassQuality(fx.session);
    ASSERT_EQ(report.scopes.size(), 1u);
    EXPECT_EQ(CountsOf(report.scopes[0]), Expected(pass, c.format));

    // Each item leads to a record of the load; the first invalid one to the
    // first record the lamp shows red, a reset to a record of a higher reboot count.
    const TelemetryStore& store = fx.session.store;
    for (const QualityGroup& group : report.scopes[0].groups)
      for (const QualityItem& item : group.items) EXPECT_LE(item.record, store.frameCount()) << item.key;
    if (const int invalid = Item(report.scopes[0], "records", "invalid").record) {
      EXPECT_FALSE(IsValidRecord(store.Record(invalid)));
      for (int n = 1; n < invalid; ++n) EXPECT_TRUE(IsValidRecord(store.Record(n))) << n;
    }
    if (const int reset = Item(report.scopes[0], "records", "resets").record) {
      EXPECT_GT(store.Record(reset).values[kRebootCountSlot], store.Record(1).values[kRebootCountSlot]);
    }
  }
}

// Two receivers' SatNOGS files of one pass, each missing other frames: each
// file has its gaps, all of them together have none, and every frame of the
// second file is a duplicate of the first's.
TEST(PassQuality, AllFilesTogetherFillEachOthersGaps) {
  gen::SimConfig config = Config(4, 96, 0, 0, 0, 0, 0);
  gen::SimPass first = gen::SimulatePass(config), second = first;
  for (int i : {10, 11, 12, 40}) first.frames[i].dropped = true;
  for (int i : {30, 70, 71}) second.frames[i].dropped = true;
  test::ReaderFixture fx("quality-batch", SourceFormat::Satnogs);
  gen::WriteSatnogsRecording(fx.dir / "a.csv", first);
  gen::WriteSatnogsRecording(fx.dir / "b.csv", second);
  fx.Load({(fx.dir / "b.csv").string(), (fx.dir / "a.csv").string()});
  const PassQualityReport report = BuildPassQuality(fx.session);
  ASSERT_EQ(report.scopes.size(), 3u);
  EXPECT_EQ(report.scopes[0].name, "a.csv");
  EXPECT_EQ(report.scopes[2].name, "all 2 files");
  EXPECT_EQ(report.scopes[2].path, "");
  const auto count = [&](std::size_t scope, const char* group, const char* key) {
    return Item(report.scopes[scope], group, key).count.value_or(-1);
  };
  EXPECT_EQ(count(0, "records", "sequence_gaps"), 2);
  EXPECT_EQ(count(0, "records", "frames_missing"), 4);
  EXPECT_EQ(count(1, "records", "sequence_gaps"), 2);
  EXPECT_EQ(count(1, "records", "frames_missing"), 3);
  EXPECT_EQ(count(2, "records", "sequence_gaps"), 0);
  EXPECT_EQ(count(2, "frames", "duplicates"), 96 - 7);
  EXPECT_EQ(count(0, "frames", "duplicates"), 0);
  // a.csv lost frames 11-13 (records 10 and 11 around them) and 41.
  EXPECT_EQ(Item(report.scopes[0], "records", "sequence_gaps").record, 11);
  EXPECT_EQ(Item(report.scopes[0], "records", "frames_missing").record, 11);
  EXPECT_NE(Item(report.scopes[0], "records", "sequence_gaps").detail.find("largest: 3 between records 10 and 11"),
            std::string::npos);
  // The second file's first record is the batch's first duplicate.
  EXPECT_EQ(Item(report.scopes[2], "frames", "duplicates").record, 93);
}

// A binary file of frames numbered (reboot count, sequence number) as listed,
// each the generator's frame of its place in a cycle of 24 types, so that one
// number gives the same bytes in any file.
using Numbers = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Numbers Frames(std::uint32_t reboot, std::uint32_t from, std::uint32_t to,
               std::initializer_list<std::uint32_t> lost = {}) {
  Numbers numbers;
  for (std::uint32_t s = from; s <= to; ++s)
    if (std::find(lost.begin(), lost.end(), s) == lost.end()) numbers.emplace_back(reboot, s);
  return numbers;
}

Numbers operator+(Numbers a, const Numbers& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void WriteNumbered(const std::filesystem::path& path, const Numbers& numbers) {
  static const gen::SimPass cycle = gen::SimulatePass(Config(6, 24, 0, 0, 0, 0, 0));
  const auto& layout = gen::FirstSatelliteLayout();
  std::vector<test::Frame> frames;
  for (const auto& [reboot, sequence] : numbers) {
    test::Frame frame = cycle.frames[sequence % 24].bytes;
    for (const auto& [slot, value] : {std::pair(kRebootCountSlot, reboot), std::pair(kSequenceNumberSlot, sequence)})
      test::SetBlockBits(frame, layout[slot].firstBit, layout[slot].width, value);
    frames.push_back(frame);
  }
  test::WriteBytes(path, frames);
}

// Between two files a change of the numbers counts as a reset or a gap only
// where the second continues the first, or where the files overlap.
TEST(PassQuality, ChangesBetweenFilesCountWhereOneContinuesTheOther) {
  struct Case {
    const char* name;
    Numbers a, b;
    std::int64_t resets, gaps, missing, duplicates, severalFiles;
    int firstGap;  // the record "frames missing" leads to
  };
  const Numbers a = Frames(30, 1000, 1047);  // 48 frames
  const Case cases[] = {
      // b reboots within itself (a reset) and lost a frame (a gap); a has
      // nothing to do with it.
      {"clean and faulty, unrelated", a, Frames(55, 2000000, 2000020, {2000010}) + Frames(56, 0, 20), 1, 1, 1, 0, 0,
       59},
      {"same reboot count, continuing", a, Frames(30, 1060, 1099), 0, 1, 12, 0, 0, 49},
      {"next reboot count from near 0", a, Frames(31, 5, 40), 1, 0, 0, 0, 0, 0},
      {"same reboot count, a pass further on", a, Frames(30, 1048 + 80, 1150), 0, 0, 0, 0, 0, 0},
      {"same reboot count, just within a pass", a, Frames(30, 1047 + 80, 1150), 0, 1, 79, 0, 0, 49},
      {"next reboot count, far from 0", a, Frames(31, 500, 540), 0, 0, 0, 0, 0, 0},
      {"two receivers of one pass", Frames(30, 1000, 1047, {1010, 1011}), Frames(30, 1005, 1060, {1030, 1050}), 0, 1, 1,
       40, 40, 91},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ReaderFixture fx("quality-files", SourceFormat::Binary);
    WriteNumbered(fx.dir / "a.vantrelbin", c.a);
    WriteNumbered(fx.dir / "b.vantrelbin", c.b);
    fx.Load({(fx.dir / "a.vantrelbin").string(), (fx.dir / "b.vantrelbin").string()});
    const PassQualityReport report = BuildPassQuality(fx.session);
    ASSERT_EQ(report.scopes.size(), 3u);
    const QualityScope& all = report.scopes[2];
    EXPECT_EQ(Item(all, "records", "resets").count, c.resets);
    EXPECT_EQ(Item(all, "records", "sequence_gaps").count, c.gaps);
    EXPECT_EQ(Item(all, "records", "frames_missing").count, c.missing);
    EXPECT_EQ(Item(all, "records", "frames_missing").record, c.firstGap);
    EXPECT_EQ(Item(all, "frames", "duplicates").count, c.duplicates);
    EXPECT_EQ(Item(all, "records", "in_several_files").count, c.severalFiles);
    // A file alone has no item of several files.
    for (const QualityGroup& group : report.scopes[0].groups)
      for (const QualityItem& item : group.items) EXPECT_NE(item.key, "in_several_files");
  }
}

// Frames 1 and 51-60 of a SatNOGS pass lost: one reception gap of 11 steps of
// 15 s between records 49 and 50; the WOD sets of their cycles incomplete.
TEST(PassQuality, ReceptionGapsAndIncompleteSetsNameTheirRecords) {
  gen::SimPass pass = gen::SimulatePass(Config(2, 120, 0, 0, 0, 0, 0));
  for (int i = 50; i < 60; ++i) pass.frames[i].dropped = true;
  pass.frames[0].dropped = true;
  test::ReaderFixture fx("quality-gap", SourceFormat::Satnogs);
  gen::WriteSatnogsRecording(fx.dir / "p.csv", pass);
  fx.Load({(fx.dir / "p.csv").string()});
  const QualityScope scope = BuildPassQuality(fx.session).scopes.at(0);
  const QualityItem& gaps = Item(scope, "time", "reception_gaps");
  EXPECT_EQ(gaps.count, 1);
  EXPECT_EQ(gaps.record, 50);
  EXPECT_EQ(gaps.detail, "largest: 2 min 45 s between records 49 and 50 (23:42:15, 23:45:00)");
  EXPECT_EQ(Item(scope, "time", "first").value, "2026-03-14 23:30:15");
  EXPECT_EQ(Item(scope, "time", "span").value, "29 min 30 s");
  // Cycle 0 lost type 0, cycle 2 (frames 48-71) types 2-11: its set never completed.
  const QualityItem& wod = Item(scope, "sets", "wod_incomplete");
  EXPECT_EQ(wod.count, 2);
  EXPECT_EQ(wod.record, 11);
  EXPECT_EQ(wod.detail, "record 11: type 0 missing; record 49: types 2-11 missing, not stored");
  EXPECT_EQ(Item(scope, "sets", "hrd_incomplete").count, 0);
  EXPECT_EQ(Item(scope, "sets", "hrd_complete").count, 5);
}

// More incomplete sets than the detail names: it counts the rest, and the
// item holds the whole list, in the detail's words.
TEST(PassQuality, IncompleteSetsBeyondTheNamedOnesAreListedWhole) {
  gen::SimPass pass = gen::SimulatePass(Config(2, 120, 0, 0, 0, 0, 0));
  for (int cycle = 0; cycle < 5; ++cycle) pass.frames[cycle * 24 + 3].dropped = true;  // type 3 of each
  test::ReaderFixture fx("quality-whole", SourceFormat::Binary);
  gen::WriteBinaryRecording(fx.dir / "p.bin", pass);
  fx.Load({(fx.dir / "p.bin").string()});
  const QualityScope scope = BuildPassQuality(fx.session).scopes.at(0);
  const QualityItem& wod = Item(scope, "sets", "wod_incomplete");
  ASSERT_EQ(wod.count, 5);
  ASSERT_EQ(wod.whole.size(), 5u);
  ASSERT_GT(wod.moreAt, 0u);
  EXPECT_EQ(wod.detail.substr(wod.moreAt), "and 2 more");
  std::string named;
  for (std::size_t i = 0; i < 3; ++i) named += wod.whole[i].text + "; ";
  EXPECT_EQ(wod.detail.substr(0, wod.moreAt), named);
  EXPECT_EQ(wod.whole[0].record, wod.record);
  for (const QualityEntry& entry : wod.whole) EXPECT_NE(entry.text.find("type 3 missing"), std::string::npos);
  EXPECT_LT(wod.whole[3].record, wod.whole[4].record);
  // Where the detail names all, there is no list.
  EXPECT_TRUE(Item(scope, "sets", "hrd_incomplete").whole.empty());
}

TEST(PassQuality, RawValuesAndAnEmptySessionHaveANoteInstead) {
  test::ReaderFixture fx("quality-raw", SourceFormat::Binary);
  EXPECT_EQ(BuildPassQuality(fx.session).note, "Nothing is loaded.");
  gen::WriteBinaryRecording(fx.dir / "p.bin", gen::SimulatePass(Config(1, 24, 4, 0, 0, 0, 0)));
  fx.Load({(fx.dir / "p.bin").string()});
  EXPECT_EQ(BuildPassQuality(fx.session).scopes.size(), 1u);
  cmd::ShowRawValues(fx.session);
  const PassQualityReport raw = BuildPassQuality(fx.session);
  EXPECT_TRUE(raw.scopes.empty());
  EXPECT_NE(raw.note.find("Raw values"), std::string::npos);
}

TEST(PassQuality, DurationTexts) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 s"}, {45, "45 s"}, {125, "2 min 05 s"}, {3725, "1 h 02 min 05 s"}, {273900, "3 d 04 h 05 min"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DurationText(seconds), text);
}

}  // namespace
}  // namespace vantrel
