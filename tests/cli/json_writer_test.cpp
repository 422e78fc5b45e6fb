// The JSON numbers are std::to_chars' shortest texts, whichever path writes them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "cli/json_writer.h"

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
      if (std::isfinite(v)) ASSERT_EQ(Written(writer, v), Shortest(v)) << "round " << round;
}

}  // namespace
}  // namespace vantrel
