// Known answers for the field rules and calibration curves, worked out from
// the formulas by hand (decimal arithmetic to 30 digits), never by calling the
// code under test: a wrong curve or a shifted field fails here even where the
// generator and the decoder agree with each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "decode/bit_text.h"
#include "decode/curves.h"
#include "decode/frame_decoder.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Within 1e-9 of the answer, relative to its size (at least 1).
void ExpectKnown(double value, double expected, const std::string& what) {
  EXPECT_NEAR(value, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(KnownAnswers, CalibrationCurves) {
  struct Row {
    const char* curve;
    double (*f)(double);
    double x;
    double expected;
  };
  const Row rows[] = {
      // Lux: 1.94611792116 * 1.00025356647^x * x^0.0885052335207.
      {"lux", LuxFromRaw, 0, 0},  // x^0.0885... is 0 at x = 0
      // 1.94611792116 * 1.00025356647 * 1
      {"lux", LuxFromRaw, 1, 1.946611391411472},
      // 1.94611792116 * 1.0256775645085990 * 1.5031781941321554
      {"lux", LuxFromRaw, 100, 3.000478194336063},
      // 1.94611792116 * 1.1386115433249639 * 1.7369390157962671
      {"lux", LuxFromRaw, 512, 3.848835103486869},
      // 1.94611792116 * 1.2961075971647029 * 1.8466719215182569
      {"lux", LuxFromRaw, 1023, 4.658005039113198},

      // Antenna: -0.0872178733524 * (x * 3300 / 255.75) + 183.899609267.
      {"antenna", AntennaTempFromRaw, 0, 183.899609267},
      // 31 * 3300 / 255.75 = 400 exactly; -0.0872178733524 * 400 = -34.88714934096
      {"antenna", AntennaTempFromRaw, 31, 149.01245992604},
      // 128 * 3300 / 255.75 = 1651.6129032258065; * -0.0872178733524 = -144.0501650207381
      {"antenna", AntennaTempFromRaw, 128, 39.84944424626194},
      // 255 * 3300 / 255.75 = 3290.3225806451613; * -0.0872178733524 = -286.9749581202516
      {"antenna", AntennaTempFromRaw, 255, -103.0753288602516},

      // PA: 62.9764694373 + 0.380132039683 x - 0.00959767044686 x^2
      //     + 5.15917746352e-5 x^3 - 9.77975220499e-8 x^4.
      {"PA", PaTempFromRaw, 0, 62.9764694373},
      // 62.9764694373 + 0.380132039683 - 0.00959767044686 + 0.0000515917746352 - 0.0000000977975220499
      {"PA", PaTempFromRaw, 1, 63.34705530051325},
      // 62.9764694373 + 19.00660198415 - 23.99417611715 + 6.4489718294 - 0.611234512811875
      {"PA", PaTempFromRaw, 50, 63.82663262088813},
      // 62.9764694373 + 48.656901079424 - 157.24823260135424 + 108.19579335975895 - 26.252322427134961
      {"PA", PaTempFromRaw, 128, 36.32860884799375},
      // 62.9764694373 + 96.933670119165 - 624.0885208070715 + 855.4625621417394 - 413.51243373094096
      {"PA", PaTempFromRaw, 255, -22.22825283980806},

      // Power: 0.005 x^2.0629.
      {"power", PowerFromRaw, 0, 0},
      {"power", PowerFromRaw, 1, 0.005},  // 1^2.0629 = 1
      // 2^2.0629 = 4.1782534269611657
      {"power", PowerFromRaw, 2, 0.02089126713480583},
      // 100^2.0629 = 13359.801332722008
      {"power", PowerFromRaw, 100, 66.79900666361004},
      // 255^2.0629 = 92140.74899228030
      {"power", PowerFromRaw, 255, 460.7037449614015},
  };
  for (const Row& r : rows) ExpectKnown(r.f(r.x), r.expected, std::string(r.curve) + " of " + std::to_string(r.x));
  // The looked-up lux curve of the 10-bit fields gives the same answers.
  ExpectKnown(LuxFromRaw10(0), 0, "lux10 of 0");
  ExpectKnown(LuxFromRaw10(512), 3.848835103486869, "lux10 of 512");
  ExpectKnown(LuxFromRaw10(1023), 4.658005039113198, "lux10 of 1023");
}

TEST(KnownAnswers, FieldRulesOnBitTexts) {
  struct Row {
    const char* rule;
    std::int32_t (*f)(std::string_view);
    const char* bits;
    std::int32_t expected;
  };
  const Row rows[] = {
      {"U", BitsToUnsigned, "", 0},
      {"U", BitsToUnsigned, "1", 1},
      {"U", BitsToUnsigned, "11111111", 255},                       // 128 + 64 + ... + 1
      {"U", BitsToUnsigned, "0001001000110100", 4660},              // 0x1234 = 4096 + 512 + 48 + 4
      {"U", BitsToUnsigned, "101010111100110111101111", 11259375},  // 0xABCDEF
      // S8: x if x < 127, else x - 255.
      {"S8", BitsToSigned8, "00000000", 0},
      {"S8", BitsToSigned8, "01111110", 126},   // 126 < 127
      {"S8", BitsToSigned8, "01111111", -128},  // 127 - 255
      {"S8", BitsToSigned8, "10000000", -127},  // 128 - 255
      {"S8", BitsToSigned8, "11001000", -55},   // 200 - 255
      {"S8", BitsToSigned8, "11111110", -1},    // 254 - 255
      {"S8", BitsToSigned8, "11111111", 0},     // 255 - 255
      // 16-bit rule: "0000" before the text, u; u if u < 32767, else u - 65535.
      {"16-bit", BitsToSigned16, "111111111111", 4095},        // 0000111111111111: 4095 < 32767
      {"16-bit", BitsToSigned16, "0111111111111110", 32766},   // 32766 < 32767
      {"16-bit", BitsToSigned16, "0111111111111111", -32768},  // 32767 - 65535
      {"16-bit", BitsToSigned16, "1000000000000000", -32767},  // 32768 - 65535
      {"16-bit", BitsToSigned16, "1111111111111111", 0},       // 65535 - 65535
      {"16-bit", BitsToSigned16, "1111111111111110", -1},      // 65534 - 65535
  };
  for (const Row& r : rows) EXPECT_EQ(r.f(r.bits), r.expected) << r.rule << " of " << r.bits;
  // The same rules on field values, as the block decoders apply them.
  EXPECT_EQ(Signed8(127), -128);
  EXPECT_EQ(Signed8(200), -55);
  EXPECT_EQ(Signed16(32767), -32768);
  EXPECT_EQ(Signed16(65535), 0);
}

// One first-satellite real-time block with a chosen raw value in every field,
// and the value each slot must then hold. First bits and widths are those of
// the block's layout, counted from bit 1 (bit 7 of byte 1).
struct Field {
  int slot;
  int firstBit;
  int width;
  std::uint32_t raw;
  double expected;
};
const Field kFields[] = {
    {0, 1, 16, 0x1234, 4660},  // U
    {1, 17, 16, 0xFFFF, 65535},
    {2, 33, 16, 1, 1},
    {3, 49, 16, 0x8000, 32768},
    {4, 65, 16, 0, 0},
    {5, 81, 16, 0xABCD, 43981},
    {6, 97, 16, 0x0100, 256},
    {7, 113, 16, 0xFFFE, 65534},
    {8, 129, 8, 126, 126},   // S8: 126 < 127
    {9, 137, 8, 127, -128},  // S8: 127 - 255
    {10, 145, 8, 200, -55},  // S8: 200 - 255
    {11, 153, 8, 255, 0},    // S8: 255 - 255
    {12, 161, 8, 255, 255},  // U
    {13, 169, 8, 0, 0},
    {14, 177, 8, 128, 128},
    {15, 185, 8, 7, 7},
    {16, 193, 10, 1023, 4.658005039113198},  // lux, as in CalibrationCurves
    {17, 203, 10, 1, 1.946611391411472},
    {18, 213, 10, 512, 3.848835103486869},
    {19, 223, 10, 1023, -53.8289},         // 158.239 - 0.2073 * 1023 = 158.239 - 212.0679
    {20, 233, 10, 500, 55.077},            // 159.227 - 0.2083 * 500 = 159.227 - 104.15
    {21, 243, 10, 1, 158.4484},            // 158.656 - 0.2076
    {22, 253, 10, 763, -0.1931},           // 159.045 - 0.2087 * 763 = 159.045 - 159.2381
    {23, 263, 10, 1023, 4092},             // 4 * 1023
    {24, 273, 10, 777, 777},               // x
    {25, 283, 10, 1000, 6000},             // 6 * 1000
    {26, 293, 8, 255, 255},                // x
    {27, 301, 8, 1, 1},                    // x
    {28, 309, 8, 226, -0.01},              // 193.672 - 0.857 * 226 = 193.672 - 193.682
    {29, 317, 8, 255, 162.18},             // 0.636 * 255
    {30, 325, 8, 100, 63.6},               // 0.636 * 100
    {31, 333, 8, 255, 324.36},             // 1.272 * 255
    {32, 341, 8, 255, 460.7037449614015},  // power, as in CalibrationCurves
    {33, 349, 8, 2, 0.02089126713480583},
    {34, 357, 8, 128, 36.32860884799375},  // PA, as in CalibrationCurves
    {35, 365, 8, 255, 142.6915},           // 0.5496 * 255 + 2.5435 = 140.148 + 2.5435
    {36, 373, 8, 31, 149.01245992604},     // antenna, as in CalibrationCurves
    {37, 381, 8, 255, -103.0753288602516},
    {38, 389, 1, 1, 1},  // U, one bit each
    {39, 390, 1, 0, 0},
    {40, 391, 1, 1, 1},
    {41, 392, 1, 1, 1},
    {42, 393, 24, 0xABCDEF, 11259375},
    {43, 417, 6, 0b101010, 42},
    {44, 423, 5, 0b10001, 17},
    {45, 428, 1, 1, 1},
    {46, 429, 1, 0, 0},
    {47, 430, 1, 0, 0},
    {48, 431, 1, 1, 1},
    {49, 432, 1, 1, 1},
    {50, 433, 1, 1, 1},
    {51, 434, 1, 0, 0},
    {52, 435, 1, 1, 1},
    {53, 436, 1, 0, 0},
    {54, 437, 1, 0, 0},
    {55, 438, 1, 1, 1},
    {56, 439, 1, 1, 1},
    {57, 440, 1, 1, 1},  // the block's last bit: bit 0 of byte 55
};

RealtimeRecord DecodeBlock(const test::Frame& frame) {
  DecodeContext context;
  context.frameBytes = frame;
  RealtimeRecord record;
  DecodeRealtimeBlock(context, record);
  return record;
}

TEST(KnownAnswers, EveryFieldOfTheRealtimeBlock) {
  test::Frame frame = test::MakeFrame(0x80);
  int nextBit = 1;
  for (const Field& f : kFields) {
    ASSERT_EQ(f.firstBit, nextBit) << "slot " << f.slot;  // the fields follow each other without gaps
    nextBit += f.width;
    test::SetBlockBits(frame, f.firstBit, f.width, f.raw);
  }
  ASSERT_EQ(nextBit, 441);
  frame[56] = 0xFF;  // the payload is not part of the block
  const RealtimeRecord record = DecodeBlock(frame);
  for (const Field& f : kFields) ExpectKnown(record.values[f.slot], f.expected, "slot " + std::to_string(f.slot));
  EXPECT_EQ(record.values[58], 0);
  EXPECT_EQ(record.values[59], 0);
}

}  // namespace
}  // namespace vantrel
