/*
 * Tests of the per-set CSV export for WOD and HRD orbit sets. The chosen set is written under a
 * fixed header as semicolon-separated rows ended by CR LF, with one row per sample index and one
 * column per channel. Raw sets write their integers, and calibrated sets write curve values in
 * general number form with the host's decimal separator. A set number the store does not hold is
 * refused and nothing is written. A failed write leaves an earlier file as it was and, once shown,
 * becomes a "Write Error" message and status line.
 */
#include <gtest/gtest.h>

#include "commands/commands.h"

#include "cli/headless_host.h"
#include "export/export_test_support.h"
#include "export/orbit_set_csv.h"
#include "test_support.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

// The column order of the header is the channel order of every row: 14 WOD channels, each name
// separated by ";".
const std::string kWodHeader =
    "MSETemp1;MSETemp2;MSETemp3;MSETemp4;PanelTemp PX;PanelTemp MX;PanelTemp PY;PanelTemp MY;Panel Volt 1; "
    "Panel Volt 2; Panel Volt 3; Total Panel Curr; Battery Volt; Total System Curr\r\n";
// The HRD header has 7 columns, the first five of them sun sensors.
const std::string kHrdHeader = "Sun PX; Sun PY; Sun MY; Sun PZ; Sun MZ; Total Panel Curr; Battery Volt\r\n";

// Builds the expected runs of identical rows, such as the 102 all-zero middle rows of a WOD file.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// session is built from host, so host must be declared before session for it to exist when session
// is constructed.
struct OrbitFixture {
  explicit OrbitFixture(const std::string& name) : dir(test::FreshDir(name)), session(host) {}
  std::filesystem::path dir;
  HeadlessHost host;
  Session session;
};

// samples is indexed [channel][sample], and a WOD set has samples 0 to 103, giving 104 rows. Set n
// carries n in channel 0 of the first row and channel 13 of the last, so the first and last cells
// show which set was written. Selector value 2 picks the second appended set.
TEST(ExportOrbitCsv, WodWritesTheSetOfTheScrollBar) {
  for (const std::string sep : {".", ","}) {
    OrbitFixture f("wod-sets");
    f.host.SetDecimalSeparator(sep);
    for (int n = 1; n <= 3; ++n) {
      WodSet& set = f.session.store.AppendWodSet();
      // The set's time is not part of the file.
      set.time = "ignored";
      set.samples[0][0] = static_cast<std::uint16_t>(n);
      set.samples[13][103] = static_cast<std::uint16_t>(n);
      if (n != 2) continue;
      // A calibrated set writes its channels' curves of the raw integers.
      set.calibrated = true;
      set.samples[1][0] = 0;  // an MSE temperature keeps a raw 0 as 0
      set.samples[2][0] = 4095;
      set.samples[4][0] = 1023;
      set.samples[9][0] = 3812;
    }
    // The selector's range is set to the three sets before one is chosen.
    f.session.view.wodSetSelector.SetMax(3);
    f.session.view.wodSetSelector.SetValue(2);
    ASSERT_TRUE(WriteOrbitSetCsv(f.session, kWod, f.dir));
    const std::string zeros = "0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n";
    EXPECT_EQ(test::ReadFile(f.dir / "vantrel2_wod.csv"), kWodHeader + "75" + sep + "196;0;-24" + sep +
                                                              "241;0;1023;0;0;0;0;3812;0;0;0;0\r\n" +
                                                              Repeat(zeros, 102) + "0;0;0;0;0;0;0;0;0;0;0;0;0;2\r\n");

    // Rewriting the same name replaces the file in place; the folder holding only that file shows
    // that no alternative or temporary file is left.
    f.session.view.wodSetSelector.SetValue(3);  // another set replaces the file; a raw one keeps its integers
    ASSERT_TRUE(WriteOrbitSetCsv(f.session, kWod, f.dir));
    EXPECT_EQ(test::ReadFile(f.dir / "vantrel2_wod.csv"),
              kWodHeader + "3;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n" + Repeat(zeros, 102) + "0;0;0;0;0;0;0;0;0;0;0;0;0;3\r\n");
    EXPECT_EQ(test::FolderEntries(f.dir), (std::vector<std::string>{"vantrel2_wod.csv"}));
  }
}

// The number texts of the export, as users' spreadsheets read them.
TEST(ExportOrbitCsv, NumbersAreWrittenInGeneralForm) {
  // Cases show the form: up to 15 significant digits, trailing zeros dropped, an exponent with
  // sign and at least two digits, and -0 written as 0.
  const struct {
    double value;
    std::string text;  // with the separator ","
  } kCases[] = {{1.5, "1,5"},
                {-20, "-20"},
                {0.25, "0,25"},
                {1e20, "1E+20"},
                {123456789012345678.0, "1,23456789012346E+17"},
                {1.0 / 3, "0,333333333333333"},
                {0.00001, "1E-05"},
                {-0.0, "0"},
                {3812, "3812"}};
  for (const auto& c : kCases) {
    std::string text;
    AppendGeneralNumberText(text, c.value, ",");
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// An HRD set has 60 samples per channel, so row 59 is the last one; channel c holds c+1 there and
// that row reads 1 to 7. The first appended set stays all zero and is not chosen.
TEST(ExportOrbitCsv, HrdWritesSevenChannelsOfSixtySamples) {
  OrbitFixture f("hrd");
  f.session.store.AppendHrdSet();
  HrdSet& set = f.session.store.AppendHrdSet();
  for (int c = 0; c < kHrdChannels; ++c) set.samples[c][59] = static_cast<std::uint16_t>(c + 1);
  f.session.view.hrdSetSelector.SetMax(2);
  f.session.view.hrdSetSelector.SetValue(2);
  ASSERT_TRUE(WriteOrbitSetCsv(f.session, kHrd, f.dir));
  EXPECT_EQ(test::ReadFile(f.dir / "vantrel2_hrd.csv"),
            kHrdHeader + Repeat("0;0;0;0;0;0;0\r\n", 59) + "1;2;3;4;5;6;7\r\n");
  // A successful export leaves the status line empty, because showing the result is the caller's
  // task.
  EXPECT_TRUE(f.session.view.statusLine->empty());
  // Calibrated, the sun sensors read the lux curve, 0 for raw 0.
  set.calibrated = true;
  set.samples[0][59] = 0;
  set.samples[1][59] = 1023;
  ASSERT_TRUE(WriteOrbitSetCsv(f.session, kHrd, f.dir));
  EXPECT_EQ(test::ReadFile(f.dir / "vantrel2_hrd.csv"),
            kHrdHeader + Repeat("0;0;0;0;0;0;0\r\n", 59) +
                "0;4.65800503911357;2.14648177645491;2.20239415757235;2.2468920012813;6;7\r\n");
}

// A set the store does not hold would be a file of zeros: it is refused,
// with the number of sets held, and nothing is written.
TEST(ExportOrbitCsv, ASetTheStoreDoesNotHoldIsRefused) {
  // The store holds two WOD sets and one HRD set, so only WOD set 2 is valid. Numbers 0, -1, past
  // the end and very large are refused, and the HRD export refuses every number tried.
  for (int number : {0, -1, 2, 3, 101, 32767}) {
    OrbitFixture f("orbit-range");
    f.session.store.AppendWodSet();
    f.session.store.AppendWodSet();
    f.session.store.AppendHrdSet();
    const ExportResult wod = WriteOrbitSetCsv(f.session, kWod, f.dir, number);
    const ExportResult hrd = WriteOrbitSetCsv(f.session, kHrd, f.dir, number);
    EXPECT_EQ(wod.written(), number == 2);
    EXPECT_EQ(hrd.refusal, ExportRefusal::NoSuchSet);
    EXPECT_EQ(test::FolderEntries(f.dir).empty(), number != 2);
    if (number != 2) {
      // The count is spelled out: "2 WOD sets", "1 HRD set", and "no WOD sets" when the store is
      // empty.
      EXPECT_EQ(ExportResultText(wod),
                "there is no WOD set " + std::to_string(number) + "; the loaded files hold 2 WOD sets");
    }
    EXPECT_EQ(ExportResultText(hrd),
              "there is no HRD set " + std::to_string(number) + "; the loaded files hold 1 HRD set");
    EXPECT_TRUE(f.host.messages.empty());
  }
  // The command leaves the refusal in the status line.
  OrbitFixture f("orbit-none");
  // With no set number the command uses the selector, whose value is 1 on an empty store. The
  // command returns false and leaves the refusal in the status line.
  EXPECT_FALSE(cmd::ExportWodCsv(f.session, std::nullopt, f.dir));
  EXPECT_EQ(f.session.view.statusLine.get(), "there is no WOD set 1; the loaded files hold no WOD sets");
  EXPECT_TRUE(test::FolderEntries(f.dir).empty());
}

TEST(ExportOrbitCsv, AFailedWriteKeepsWhatWasThere) {
  OrbitFixture f("orbit-fail");
  f.session.store.AppendWodSet();
  f.session.store.AppendHrdSet();
  // A regular file where the folder should be.
  test::WriteBytes(f.dir / "notafolder", {});
  // A regular file where the folder should be makes creating the CSV fail, and the text names the
  // full intended path.
  const ExportResult notFolder = WriteOrbitSetCsv(f.session, kWod, f.dir / "notafolder");
  EXPECT_EQ(notFolder.refusal, ExportRefusal::WriteFailed);
  EXPECT_EQ(ExportResultText(notFolder),
            (f.dir / "notafolder" / "vantrel2_wod.csv").string() + " could not be written");
  // A disk that fills up while writing over an earlier export.
  const std::string earlier = kHrdHeader + "earlier\r\n";
  std::ofstream(f.dir / "vantrel2_hrd.csv", std::ios::binary) << earlier;
  {
    // A limit of 100 bytes is smaller than the HRD header plus its 60 rows, so the write fails
    // partway through. The limit is lifted when the block ends, before the file is read back.
    test::FileSizeLimit limit(100);
    const ExportResult full = WriteOrbitSetCsv(f.session, kHrd, f.dir);
    EXPECT_EQ(full.refusal, ExportRefusal::WriteFailed);
    // ExportErrorText adds a reason after the colon, while the status line gets only the short
    // sentence.
    EXPECT_NE(ExportErrorText(full).find("could not be written: "), std::string::npos);
    // Shown, the failure is a "Write Error" message and the status line.
    EXPECT_FALSE(ShowExportResult(f.session, full));
  }
  // The earlier file keeps its bytes, and the folder gains no partial or temporary file.
  EXPECT_EQ(test::ReadFile(f.dir / "vantrel2_hrd.csv"), earlier);
  EXPECT_EQ(test::FolderEntries(f.dir), (std::vector<std::string>{"notafolder", "vantrel2_hrd.csv"}));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].title, "Write Error");
  EXPECT_EQ(f.session.view.statusLine.get(), (f.dir / "vantrel2_hrd.csv").string() + " could not be written");
}

}  // namespace
}  // namespace vantrel
