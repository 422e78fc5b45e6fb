/*
 * Checks that ParseSlotList accepts only exact comma-separated lists of in-window slot numbers,
 * and that IsChannelSlot matches the catalogue for every slot from -1 through kChannelSlots.
 */
#include "state/slots.h"

#include "state/channel_catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

TEST(ParseSlotList, TakesCommaSeparatedSlotsOfTheWindowOnly) {
  struct Case {
    std::string text;
    std::optional<std::vector<int>> slots;
  };
  // Repeats and any order are kept as written. Any flaw refuses the whole text: empty input, 94
  // (93 is accepted), a sign, a space, an empty item, a trailing letter, or a number too large for
  // int.
  const Case cases[] = {
      {"5", std::vector<int>{5}},
      {"37,38", std::vector<int>{37, 38}},
      {"0,93,60,0", std::vector<int>{0, 93, 60, 0}},
      {"", std::nullopt},
      {"94", std::nullopt},
      {"-1", std::nullopt},
      {"5,", std::nullopt},
      {",5", std::nullopt},
      {"5,,7", std::nullopt},
      {" 5", std::nullopt},
      {"5x", std::nullopt},
      {"+5", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSlotList(c.text), c.slots) << c.text;
}

// The channel slots are those the catalogue names, and the help's ranges say so.
TEST(IsChannelSlot, IsTheSlotsTheCatalogueNames) {
  // The loop starts at -1 and ends at kChannelSlots so that both out-of-range neighbours are
  // checked as refused.
  for (int slot = -1; slot <= kChannelSlots; ++slot)
    EXPECT_EQ(IsChannelSlot(slot), slot >= 0 && slot < kChannelSlots && CatalogueNamesSlot(slot)) << slot;
  EXPECT_EQ(kChannelSlotRanges, "0..57, 60..73, 85..91");
}

}  // namespace
}  // namespace vantrel
