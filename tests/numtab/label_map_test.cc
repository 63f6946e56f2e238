// The checks' table of values by label: entries made on first use, found
// again after the table grows, and all gone after clear(), unit after
// unit, as a std::map of the same operations says.
#include "numtab/check/label_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

using numtab::check::LabelMap;
using numtab::check::LabelValue;

TEST(LabelMap, MadeOnFirstUseAndFound) {
  LabelMap<int> map;
  EXPECT_EQ(map.find(10), nullptr);
  map[10] = 7;
  map[99999] = 8;
  ++map[10];
  ASSERT_NE(map.find(10), nullptr);
  EXPECT_EQ(*map.find(10), 8);
  EXPECT_EQ(*map.find(99999), 8);
  EXPECT_EQ(map.find(20), nullptr);
  EXPECT_EQ(map[30], 0);  // made value-initialised
  // Label 0 marks a free slot: never an entry.
  EXPECT_EQ(map.find(0), nullptr);
  map.clear();
  EXPECT_EQ(map.find(10), nullptr);
  EXPECT_EQ(map.find(30), nullptr);
  EXPECT_EQ(map[10], 0);
}

// Units of a few labels to some thousands (the table grows past its
// first 256 slots), labels from every part of 1-99999 and multiples of
// ten; each unit's look-ups of labels it has and has not.
TEST(LabelMap, AgreesWithAMapUnitAfterUnit) {
  std::mt19937 random(14122026);
  std::uniform_int_distribution<LabelValue> any_label(1, 99999);
  std::uniform_int_distribution<LabelValue> tens(1, 9999);
  std::uniform_int_distribution<int> unit_size(0, 3000);
  LabelMap<std::uint32_t> map;
  for (int unit = 0; unit < 40; ++unit) {
    std::map<LabelValue, std::uint32_t> expected;
    const int uses = unit_size(random);
    for (int use = 0; use < uses; ++use) {
      const LabelValue label = use % 2 == 0 ? any_label(random) : 10 * tens(random);
      map[label] += static_cast<std::uint32_t>(use);
      expected[label] += static_cast<std::uint32_t>(use);
    }
    for (const auto& [label, value] : expected) {
      const std::uint32_t* found = map.find(label);
      ASSERT_NE(found, nullptr) << "unit " << unit << " label " << label;
      EXPECT_EQ(*found, value) << "unit " << unit << " label " << label;
    }
    for (int probe = 0; probe < 1000; ++probe) {
      const LabelValue label = any_label(random);
      EXPECT_EQ(map.find(label) != nullptr, expected.contains(label)) << "label " << label;
    }
    map.clear();
    for (const auto& entry : expected) EXPECT_EQ(map.find(entry.first), nullptr);
  }
}

}  // namespace
