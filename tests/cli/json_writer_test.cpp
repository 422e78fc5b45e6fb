// The JSON numbers are std::to_chars' shortest texts, whichever path writes
// them; JSON strings keep valid UTF-8 and write every other byte as its
// Latin-1 character.
#include <gtest/gtest.h>
#include <stdio.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "cli/json_writer.h"
#include "cli/quality_output.h"
#include "export/json_string.h"

namespace vantrel {
namespace {

std::string Written(cli::JsonNumberWriter& writer, double v) {
  char buf[cli::kMaxJsonNumberChars + 8];
  return std::string(buf, writer.Write(buf, v));
}

std::string Shortest(double v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

TEST(JsonNumbers, AreTheShortestTextsOfToChars) {
  cli::JsonNumberWriter writer;
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Written(writer, std::nan("")), "null");
  EXPECT_EQ(Written(writer, inf), "null");
  EXPECT_EQ(Written(writer, -inf), "null");
  const double edges[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          7.0,
                          10.0,
                          -99.0,
                          100.0,
                          999.0,
                          1000.0,
                          -9999.0,
                          10000.0,
                          40960.0,
                          99999.0,
                          -99999.0,
                          100000.0,
                          -100000.0,
                          1e20,
                          1e-7,
                          0.1,
                          0.5,
                          123456.0,
                          1200000,
                          12000000,
                          183.899609267,
                          -128.0,
                          4.9e-324,
                          std::numeric_limits<double>::max(),
                          -2.2250738585072014e-308};
  std::vector<double> values(std::begin(edges), std::end(edges));
  // Calibrated values of the kind records hold, and random bits, each met
  // twice: once written, once from the table.
  std::mt19937_64 rng(7);
  for (int raw = 0; raw < 1024; ++raw) values.push_back(158.239 - 0.2073 * raw);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 400000) - 200000) / (1 << (i % 4)));
  }
  for (int round = 0; round < 2; ++round)
    for (double v : values)
      if (std::isfinite(v)) {
        ASSERT_EQ(Written(writer, v), Shortest(v)) << "round " << round;
      }
}

std::string JsonString(std::string_view text) {
  std::string out(MaxJsonStringChars(text), '\0');
  out.resize(static_cast<std::size_t>(PutJsonString(out.data(), text) - out.data()));
  return out;
}

TEST(JsonStrings, ValidUtf8AsItIsOtherBytesAsLatin1) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view text;
    std::string_view json;  // between the quotes
  } cases[] = {
      {"", ""},
      {"plain ASCII: 0 9 A z ~ {}", "plain ASCII: 0 9 A z ~ {}"},
      {"\"", "\\\""},
      {"\\", "\\\\"},
      {"a\r\nb", "a\\r\\nb"},
      {"\0\x01\t\x1F"sv, "\\u0000\\u0001\\u0009\\u001f"},
      {"\x7F", "\\u007f"},
      // Valid sequences, the first and last code points of each length.
      {"\xC2\x80 \xC3\xA9 \xDF\xBF", "\xC2\x80 \xC3\xA9 \xDF\xBF"},
      {"\xE0\xA0\x80 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF",
       "\xE0\xA0\x80 \xE2\x82\xAC \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF"},
      {"\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
      // Bytes that start no sequence, and lone continuation bytes.
      {"caf\xE9", "caf\\u00e9"},
      {"\x80\xBF\xF5\xFE\xFF", "\\u0080\\u00bf\\u00f5\\u00fe\\u00ff"},
      // Sequences cut short, at the end and before another byte.
      {"\xC3", "\\u00c3"},
      {"\xE2\x82", "\\u00e2\\u0082"},
      {"\xF0\x9F\x98", "\\u00f0\\u009f\\u0098"},
      {"\xE2\x82x", "\\u00e2\\u0082x"},
      {"\xC3\xC3\xA9", "\\u00c3\xC3\xA9"},
      // Overlong forms, surrogates and code points above U+10FFFF.
      {"\xC0\x80\xC1\xBF", "\\u00c0\\u0080\\u00c1\\u00bf"},
      {"\xE0\x9F\xBF", "\\u00e0\\u009f\\u00bf"},
      {"\xF0\x8F\xBF\xBF", "\\u00f0\\u008f\\u00bf\\u00bf"},
      {"\xED\xA0\x80\xED\xBF\xBF", "\\u00ed\\u00a0\\u0080\\u00ed\\u00bf\\u00bf"},
      {"\xF4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"},
  };
  for (const auto& c : cases) {
    const std::string written = JsonString(c.text);
    EXPECT_EQ(written, "\"" + std::string(c.json) + "\"") << testing::PrintToString(std::string(c.text));
    EXPECT_LE(written.size(), MaxJsonStringChars(c.text));
    EXPECT_NO_THROW(nlohmann::json::parse(written)) << written;
  }
  // Read back: the valid sequences as they were, the other bytes as the
  // UTF-8 of their Latin-1 characters.
  EXPECT_EQ(nlohmann::json::parse(JsonString("\xE9t\xC3\xA9\x80\xED\xA0\x80\x01\"")),
            "\xC3\xA9t\xC3\xA9\xC2\x80\xC3\xAD\xC2\xA0\xC2\x80\x01\"");
}

// The note that stands for a report the CLI cannot make parses too.
TEST(JsonStrings, QualityNoteLine) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  ASSERT_NE(out, nullptr);
  PassQualityReport report;
  report.note = "Nothing is loaded.";
  cli::WriteQuality(out, report, /*json=*/true);
  std::fclose(out);
  const std::string written(text, size);
  std::free(text);
  EXPECT_EQ(written, "{\"note\": \"Nothing is loaded.\"}\n");
  EXPECT_EQ(nlohmann::json::parse(written)["note"], "Nothing is loaded.");
}

}  // namespace
}  // namespace vantrel
