/*
 * Checks the listing's label sort against unsigned byte order. sort_table turns each fixed-size
 * Label into a key with label_key, sorts the keys with sort_labels, and writes label_text of each
 * key back over the table in order. Fixed tables cover blanks, digits, letters and bytes above
 * 127, plus empty and one-entry tables. Random, ascending, descending and all-equal tables are
 * compared with std::sort under unsigned_less.
 */
#include "numtab/listing/label_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using numtab::Label;

// The table sorted through its keys, as the listing sorts it.
void sort_table(std::vector<Label>& table) {
  std::vector<numtab::LabelKey> keys;
  for (const Label& entry : table) keys.push_back(numtab::label_key(entry));
  numtab::sort_labels(keys);
  // Keys and table have the same length, so the sorted keys overwrite every entry in place.
  for (std::size_t i = 0; i < keys.size(); ++i) table[i] = numtab::label_text(keys[i]);
}

// Copies only entry.size() bytes of the literal. In the expected texts each entry is five bytes,
// so the literal's terminating NUL is not copied.
Label label(const char (&text)[6]) {
  Label entry;
  std::memcpy(entry.data(), text, entry.size());
  return entry;
}

std::string joined(const std::vector<Label>& table) {
  std::string text;
  // Each entry is followed by '|', so every expected text ends with '|'.
  for (const Label& entry : table) text.append(entry.data(), entry.size()).push_back('|');
  return text;
}

// The collating order written independently of the code under test:
// unsigned byte values, first difference decides.
bool unsigned_less(const Label& a, const Label& b) {
  // Compares as unsigned char because plain char may be signed, and then '\xE9' would sort before
  // the blank and the digits.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

TEST(LabelSort, MixedEntriesTakeTheirPlaceByByteValue) {
  std::vector<Label> table = {label("  1 0"), label("   10"), label("00010"), label("   9a"),
                              label("10000"), label("    5"), label("  100")};
  sort_table(table);
  // Blank (0x20) is below the digits. "    5" has four leading blanks, so it comes first. "   10"
  // comes before "   9a" because '1' < '9'. "  1 0" comes before "  100" because at the fourth
  // byte ' ' < '0'. The entries with no leading blank come last.
  EXPECT_EQ(joined(table), "    5|   10|   9a|  1 0|  100|00010|10000|");
}

TEST(LabelSort, BytesAbove127SortAfterDigits) {
  // "\xE9" "1" keeps the 1 out of the hex escape.
  const Label e_acute_1 = label(
      "   \xE9"
      "1");
  const Label byte_128_0 = label(
      "   \x80"
      "0");
  std::vector<Label> table = {e_acute_1, label("   99"), byte_128_0, label("   \t1")};
  sort_table(table);
  // Tab (0x09) < '9' < 0x80 < 0xE9, read as unsigned bytes.
  const std::vector<Label> expected = {label("   \t1"), label("   99"), byte_128_0, e_acute_1};
  EXPECT_EQ(table, expected);
}

TEST(LabelSort, EmptyAndSingleTablesAreLeftAlone) {
  std::vector<Label> none;
  sort_table(none);
  EXPECT_TRUE(none.empty());
  std::vector<Label> one = {label("   42")};
  sort_table(one);
  EXPECT_EQ(joined(one), "   42|");
}

// Random tables of every size up to 70 and a few large ones, drawn from a
// small alphabet so that duplicates and shared prefixes are common.
TEST(LabelSort, AgreesWithTheCollatingOrderOnRandomTables) {
  std::mt19937 random(20240611);
  // 0x7F and 0x80 sit on either side of the point where a signed char changes sign.
  const std::string alphabet = std::string(" 0159a") + '\xE9' + '\x7F' + '\x80';
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::vector<std::size_t> sizes;
  for (std::size_t n = 0; n <= 70; ++n) sizes.push_back(n);
  for (std::size_t n : {511u, 512u, 513u, 5000u, 7777u}) sizes.push_back(n);

  for (std::size_t n : sizes) {
    for (int trial = 0; trial < 5; ++trial) {
      std::vector<Label> table(n);
      for (Label& entry : table) {
        for (char& c : entry) c = alphabet[pick(random)];
      }
      std::vector<Label> expected = table;
      std::sort(expected.begin(), expected.end(), unsigned_less);
      sort_table(table);
      ASSERT_EQ(table, expected) << "size " << n << ", trial " << trial;
    }
  }
}

TEST(LabelSort, SortedReversedAndEqualTables) {
  std::vector<Label> ascending;
  for (int value = 0; value < 1000; ++value) {
    const std::string text = std::to_string(value);
    Label entry;
    entry.fill(' ');
    // Right-aligned with blank padding. Since blank sorts below every digit, numeric order of
    // 0-999 is byte order, so `ascending` is already sorted.
    std::memcpy(entry.data() + entry.size() - text.size(), text.data(), text.size());
    ascending.push_back(entry);
  }
  std::vector<Label> descending(ascending.rbegin(), ascending.rend());
  std::vector<Label> equal(100, label("   77"));

  std::vector<Label> table = ascending;
  sort_table(table);
  EXPECT_EQ(table, ascending);
  table = descending;
  sort_table(table);
  EXPECT_EQ(table, ascending);
  table = equal;
  sort_table(table);
  EXPECT_EQ(table, equal);
}

}  // namespace
