/*
 * Exercises list-directed reading. read_list fills a sequence of Targets from a RecordSource built
 * over in-memory text. It splits values on commas, blanks, tabs and record ends, honours null
 * values, repeat counts, slashes and quoted strings, and converts each value for the kind of its
 * target. The source keeps its record position between calls, so each read continues from the
 * record after the last one the previous read used. ListScanner, the layer underneath, is tested
 * for the raw values it produces, and list_integer, list_real and list_logical are tested for
 * converting unquoted text. Failures surface as FatalError, whose diagnostic names the stream, the
 * record, the item and the offending text.
 */
#include "record_io/list_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/list_scanner.h"

namespace record_io {
namespace {

RecordSource source_of(std::string text) {
  // The label "standard input" is the stream name that every diagnostic below reports.
  return RecordSource(std::make_unique<MemorySource>(std::move(text)), "standard input");
}

template <std::size_t N>
std::string str(const std::array<char, N>& text) {
  // All N characters are copied, including the blanks a shorter value is padded with, so the
  // expectations show that padding.
  return std::string(text.data(), N);
}

// The diagnostic a read gives, or "no error".
std::string diagnostic_of(const std::function<void()>& read) {
  try {
    read();
  } catch (const FatalError& error) {
    // "t" is the program name, and it leads every diagnostic line: "t: conversion error: ...".
    return error.diagnostic("t");
  }
  return "no error";
}

// Reads `count` integers from `text`, each starting at 9 so that an
// item left unchanged shows.
std::vector<std::int32_t> integers(const std::string& text, std::size_t count) {
  RecordSource in = source_of(text);
  // Every item starts at 9. A null value, or an item after a slash, leaves it at 9.
  std::vector<std::int32_t> values(count, 9);
  // Each Target is made from one element of `values`, and the read results appear there. This is
  // why the function can return `values`.
  std::vector<Target> targets(values.begin(), values.end());
  read_list(in, targets);
  return values;
}

using Ints = std::vector<std::int32_t>;

TEST(ListReaderTest, CommasBlanksTabsAndRecordEndsSeparate) {
  EXPECT_EQ((Ints{1, 2, 3, 4}), integers("1,2 3\t4", 4));
  EXPECT_EQ((Ints{5, 6}), integers("  5 ,  6  ", 2));
  EXPECT_EQ((Ints{-12, 3, 0}), integers("-12 +3 0", 3));
  // Both ends of the 32-bit range read without overflow.
  EXPECT_EQ((Ints{2147483647, -2147483648}), integers("2147483647 -2147483648", 2));
  // A record end is a blank: no null value comes of it.
  EXPECT_EQ((Ints{1, 2, 3}), integers("1,\n\n  2\n3", 3));
}

TEST(ListReaderTest, NullValuesKeepTheirItems) {
  EXPECT_EQ((Ints{1, 9, 3}), integers("1,,3", 3));
  EXPECT_EQ((Ints{1, 9, 3}), integers("1 , , 3", 3));
  EXPECT_EQ((Ints{9, 5}), integers(",5", 2));
  // "2*" is a repeated null, so the first two items stay at 9 and the 4 goes to the third.
  EXPECT_EQ((Ints{9, 9, 4}), integers("2*,4", 3));
  EXPECT_EQ((Ints{9, 9, 4}), integers("2* 4", 3));
  EXPECT_EQ((Ints{1, 9, 9}), integers("1,2*", 3));
  // Three commas with nothing between them make two nulls.
  EXPECT_EQ((Ints{1, 9, 9, 4}), integers("1,,,4", 4));
  // Two commas with a record end between them.
  EXPECT_EQ((Ints{1, 9, 3}), integers("1,\n,3", 3));
}

TEST(ListReaderTest, RepeatCounts) {
  EXPECT_EQ((Ints{7, 7, 7, 1}), integers("3*7 1", 4));
  // Copies beyond the last item are not read, however many.
  EXPECT_EQ((Ints{1, 1}), integers("5*1", 2));
  // The repeat count is far beyond 32 bits, but the read still succeeds because only one copy is
  // needed.
  EXPECT_EQ((Ints{1}), integers("99999999999999999999*1", 1));
  // Each copy is converted for its own item.
  RecordSource in = source_of("2*5 2*'ab'");
  std::int32_t n = 0;
  double x = 0.0;
  std::array<char, 3> a{};
  std::array<char, 1> b{};
  // 2*5 goes to both the integer and the real. 2*'ab' is padded to "ab " for the three-character
  // target and cut to "a" for the one-character target.
  read_list(in, {n, x, a, b});
  EXPECT_EQ(5, n);
  EXPECT_EQ(5.0, x);
  EXPECT_EQ("ab ", str(a));
  EXPECT_EQ("a", str(b));
}

TEST(ListReaderTest, SlashEndsTheReadAndKeepsTheRest) {
  EXPECT_EQ((Ints{1, 9, 9}), integers("1 / 2", 3));
  EXPECT_EQ((Ints{9, 9}), integers("/ 1 2", 2));
  // A slash that follows a repeated null still ends the read.
  EXPECT_EQ((Ints{9, 9, 9}), integers("2*/ 1", 3));
  EXPECT_EQ((Ints{1, 2}), integers("1,2/", 2));
  // The leading comma is a null for item 1, 2 goes to item 2, and the slash after the next comma
  // leaves item 3 alone.
  EXPECT_EQ((Ints{9, 2, 9}), integers(",2,/", 3));
}

TEST(ListReaderTest, EachReadStartsWithTheRecordAfterTheLastOneUsed) {
  // The records are "1,", "", "2", "3 4", "5 /" and "6". The empty record and the record ends are
  // only separators.
  RecordSource in = source_of("1,\n\n2\n3 4\n5 /\n6\n");
  std::int32_t a = 0, b = 0, c = 0;
  read_list(in, {a, b, c});
  EXPECT_EQ(1, a);
  EXPECT_EQ(2, b);
  EXPECT_EQ(3, c);
  // The read stops in record 4, "3 4", which holds the last item it needed. The next read starts
  // at record 5, so the 4 is never read.
  EXPECT_EQ(4, in.record_number());
  read_list(in, {a, b});  // the 4 is not read; the slash keeps b
  EXPECT_EQ(5, a);
  EXPECT_EQ(2, b);
  read_list(in, {a});  // a slash ends only the read it stands in
  EXPECT_EQ(6, a);
  // Once the input is used up, EndOfInput::allowed makes read_list return end_of_input instead of
  // throwing.
  EXPECT_EQ(ReadResult::end_of_input, read_list(in, {a}, EndOfInput::allowed));
}

TEST(ListReaderTest, CharacterValues) {
  // Separated by blanks, the values are it's, say "hi", a,b /c, the unquoted abc, the unquoted 12,
  // abcdefgh, and an empty quoted value.
  RecordSource in = source_of("'it''s' \"say \"\"hi\"\"\" 'a,b /c' abc 12 'abcdefgh' ''\n");
  std::array<char, 6> a{};
  std::array<char, 10> b{};
  std::array<char, 6> c{};
  std::array<char, 4> d{};
  std::array<char, 2> e{};
  std::array<char, 3> f{};
  std::array<char, 2> g{'x', 'y'};
  read_list(in, {a, b, c, d, e, f, g});
  EXPECT_EQ("it's  ", str(a));
  EXPECT_EQ("say \"hi\"  ", str(b));
  EXPECT_EQ("a,b /c", str(c));  // separators inside quotes are characters
  EXPECT_EQ("abc ", str(d));
  EXPECT_EQ("12", str(e));   // unquoted, whatever it looks like
  EXPECT_EQ("abc", str(f));  // a longer value keeps its first characters
  EXPECT_EQ("  ", str(g));   // an empty value is no null value
}

TEST(ListReaderTest, QuotedValueGoesOnInTheNextRecord) {
  // The records are "'two", "lines' 5", "'''" and "''' 6". A record end inside quotes adds no
  // character, so the value is "twolines".
  RecordSource in = source_of("'two\nlines' 5\n'''\n''' 6");
  std::array<char, 8> text{};
  std::int32_t n = 0;
  read_list(in, {text, n});
  EXPECT_EQ("twolines", str(text));
  EXPECT_EQ(5, n);
  std::array<char, 2> quotes{};
  read_list(in, {quotes, n});
  // A doubled quote, the record end, a doubled quote, the closing quote.
  EXPECT_EQ("''", str(quotes));
  EXPECT_EQ(6, n);
}

TEST(ListReaderTest, RealsInEveryFormTheFieldInputReads) {
  // Note "1.5+3": an exponent without a letter gives 1500. "1.5e" has an empty exponent and reads
  // as 1.5. Q is accepted as an exponent letter (12.5Q1 = 125), and 1E-400 underflows to zero.
  RecordSource in = source_of("1.5 -2.5E2 1.5D-3 1.5+3 7 .5 1.5e 12.5Q1 -0.0 1E-400");
  std::array<double, 10> x{};
  std::vector<Target> targets(x.begin(), x.end());
  read_list(in, targets);
  EXPECT_EQ(1.5, x[0]);
  EXPECT_EQ(-250.0, x[1]);
  EXPECT_EQ(0.0015, x[2]);
  EXPECT_EQ(1500.0, x[3]);
  EXPECT_EQ(7.0, x[4]);  // no implied decimals
  EXPECT_EQ(0.5, x[5]);
  EXPECT_EQ(1.5, x[6]);
  EXPECT_EQ(125.0, x[7]);
  EXPECT_TRUE(x[8] == 0.0 && std::signbit(x[8]));
  EXPECT_EQ(0.0, x[9]);
}

TEST(ListReaderTest, LogicalValues) {
  RecordSource in = source_of("T .TRUE. f .false. .t 2*F\n");
  // Each flag starts at the opposite of the value it should receive, so a value that is not stored
  // shows up as a failure.
  std::array<bool, 7> flags{false, false, true, true, false, true, true};
  std::vector<Target> targets(flags.begin(), flags.end());
  read_list(in, targets);
  EXPECT_EQ((std::array<bool, 7>{true, true, false, false, true, false, false}), flags);
}

TEST(ListReaderTest, ConversionsOfUnquotedValues) {
  EXPECT_EQ(-12, list_integer("-12"));
  // Each converter returns nullopt for text it rejects rather than throwing. read_list turns that
  // into the diagnostics tested further down.
  EXPECT_EQ(std::nullopt, list_integer("1.5"));
  EXPECT_EQ(std::nullopt, list_integer("+"));
  EXPECT_EQ(std::nullopt, list_integer("1-2"));
  EXPECT_EQ(std::nullopt, list_integer("2147483648"));
  EXPECT_EQ(1500.0, list_real("1.5D3"));
  EXPECT_EQ(std::nullopt, list_real("E5"));
  EXPECT_EQ(std::nullopt, list_real("."));
  EXPECT_EQ(std::nullopt, list_real("-"));
  EXPECT_EQ(std::nullopt, list_real("1.2.3"));
  // 1E999 overflows a double and is rejected, while 1E-400 above reads as zero.
  EXPECT_EQ(std::nullopt, list_real("1E999"));
  EXPECT_EQ(true, list_logical("T"));
  EXPECT_EQ(true, list_logical(".TRUE."));
  EXPECT_EQ(true, list_logical("t"));
  EXPECT_EQ(false, list_logical(".false."));
  EXPECT_EQ(false, list_logical("F"));
  EXPECT_EQ(true, list_logical(".Tuesday"));  // the rest is not read
  EXPECT_EQ(std::nullopt, list_logical("."));
  EXPECT_EQ(std::nullopt, list_logical("1"));
  EXPECT_EQ(std::nullopt, list_logical("..T"));
}

TEST(ListReaderTest, ErrorsNameTheRecordTheItemAndTheValue) {
  // The target list is an integer then a real, so an error on "list item 2" is about the real.
  const auto read = [](std::string text) {
    return diagnostic_of([&] {
      RecordSource in = source_of(text);
      std::int32_t n = 0;
      double x = 0.0;
      read_list(in, {n, x});
    });
  };
  const auto read_logical = [](std::string text) {
    return diagnostic_of([&] {
      RecordSource in = source_of(text);
      bool flag = false;
      read_list(in, {flag});
    });
  };
  EXPECT_EQ(
      "t: conversion error: standard input, record 1: list item 1: not a logical value: \"1\"",
      read_logical("1"));
  EXPECT_EQ(
      "t: conversion error: standard input, record 1: list item 1: a character value for a "
      "logical: \"'T'\"",
      read_logical("'T'"));
  EXPECT_EQ("t: conversion error: standard input, record 1: list item 1: not an integer: \"x3\"",
            read("x3 1"));
  EXPECT_EQ("t: conversion error: standard input, record 2: list item 1: not an integer: \"1.5\"",
            read("\n1.5 1"));
  EXPECT_EQ(
      "t: conversion error: standard input, record 1: list item 1: a character value for an "
      "integer: \"'5'\"",
      read("'5' 1"));
  // The quoted text is the value as written, including its repeat prefix and the quotes.
  EXPECT_EQ(
      "t: conversion error: standard input, record 1: list item 2: a character value for a real "
      "number: \"2*\"a\"\"",
      read("1 2*\"a\""));
  EXPECT_EQ("t: conversion error: standard input, record 3: list item 2: not a real number: \"E5\"",
            read("1,\n\nE5"));
  // A zero repeat count is refused before any item is chosen, so this diagnostic names no item.
  EXPECT_EQ(
      "t: conversion error: standard input, record 1: a repeat count must be at least 1: \"0*\"",
      read("0*3"));
  EXPECT_EQ(
      "t: conversion error: standard input, record 1: a quoted value must be followed by a blank, "
      "a comma or a slash: \"'ab'c\"",
      read("'ab'c"));
  // "1" fills only the integer. The real needs record 2, and there is none.
  EXPECT_EQ("t: end of file: standard input, record 2: a further record is required for the list",
            read("1"));
  // The quote opened in record 1 never closes, and reading runs past the last record, which is
  // counted as record 3.
  EXPECT_EQ("t: end of file: standard input, record 3: a quoted value of record 1 is not closed",
            read("'ab\ncd"));
  EXPECT_EQ("t: end of file: standard input, record 1: a record is required", read(""));
  // A value longer than a diagnostic quotes is cut.
  EXPECT_EQ("t: conversion error: standard input, record 1: list item 1: not an integer: \"" +
                std::string(80, 'x') + "\"",
            read(std::string(500, 'x')));
}

TEST(ListReaderTest, ItemsBeforeAnErrorKeepWhatWasStored) {
  // Values are stored one item at a time, so the items read before the failing "x" keep 4 and 5.
  RecordSource in = source_of("4 5 x");
  std::int32_t a = 0, b = 0, c = 0;
  EXPECT_THROW(read_list(in, {a, b, c}), FatalError);
  EXPECT_EQ(4, a);
  EXPECT_EQ(5, b);
  EXPECT_EQ(0, c);
}

TEST(ListScannerTest, ValuesAsWritten) {
  // Scanned one by one, this input gives the constant 1, a repeated quoted value, a repeated null
  // "2*", and a null for the comma. The slash comes next, and the 9 after it is never reached.
  RecordSource in = source_of("1 3*'a''b' 2* ,/ 9");
  ListScanner scanner(in);
  ASSERT_TRUE(scanner.start());
  ListValue v = scanner.next();
  EXPECT_EQ(ListValue::Form::constant, v.form);
  EXPECT_EQ("1", v.text);
  v = scanner.next();
  EXPECT_EQ(3, v.repeat);
  EXPECT_TRUE(v.quoted);
  EXPECT_EQ("a'b", v.text);
  // `written` keeps the original spelling with its repeat and doubled quote, while `text` holds
  // the value with the quotes removed.
  EXPECT_EQ("3*'a''b'", v.written);
  v = scanner.next();
  EXPECT_EQ(ListValue::Form::null, v.form);
  EXPECT_EQ(2, v.repeat);
  EXPECT_EQ(ListValue::Form::slash, scanner.next().form);
  EXPECT_EQ(ListValue::Form::slash, scanner.next().form);  // and reads no further
  // The input was a single record, so no further record is left.
  EXPECT_FALSE(in.next_record());
}

TEST(ListScannerTest, EndOfInputWhereAllowed) {
  RecordSource in = source_of("1\n\n");
  ListScanner scanner(in);
  ASSERT_TRUE(scanner.start());
  EXPECT_EQ("1", scanner.next(EndOfInput::allowed).text);
  // Only blank records follow the 1, so the next value reports end_of_input instead of throwing.
  EXPECT_EQ(ListValue::Form::end_of_input, scanner.next(EndOfInput::allowed).form);
  RecordSource empty = source_of("");
  // On an empty source with end of input allowed, start returns false instead of throwing.
  EXPECT_FALSE(ListScanner(empty).start(EndOfInput::allowed));
}

}  // namespace
}  // namespace record_io
