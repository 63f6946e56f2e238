// Reading fields where they lie in the current record: character fields
// with blanks past the record's end, numeric fields converted from the
// record's own bytes, and the same errors as the copying read.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_reader.h"

namespace record_io {
namespace {

RecordSource source_of(std::string text, std::string name = "standard input") {
  return RecordSource(std::make_unique<MemorySource>(std::move(text)), std::move(name));
}

std::string copied(const FieldText& field, std::size_t length) {
  std::string variable(length, '?');
  field.copy_to(variable);
  return variable;
}

// "(A5,1X,A3,T20,A4)": columns 1-5, 7-9 and 20-23.
struct TextCase {
  const char* record;
  std::size_t field;
  const char* present;  // the columns the record holds
  const char* whole;    // the field's columns, blanks past the record's end
};

TEST(ReadInPlace, CharacterFieldsAsTheyLie) {
  const InPlaceFields fields(compile_layout("(A5,1X,A3,T20,A4)"));
  ASSERT_EQ(3u, fields.size());
  const TextCase cases[] = {
      {"12345 abcdefghijklmnopq", 0, "12345", "12345"},
      {"12345 abcdefghijklmnopq", 1, "abc", "abc"},
      {"12345 abcdefghijklmnopq", 2, "nopq", "nopq"},
      {"12345 abcdefghijklmnopqrstu", 2, "nopq", "nopq"},  // the record goes on past it
      {"12345 ab", 1, "ab", "ab "},                        // ends inside the field
      {"12", 0, "12", "12   "},
      {"12", 1, "", "   "},  // ends before the field
      {"", 2, "", "    "},
  };
  for (const TextCase& c : cases) {
    const FieldText field = fields.text(std::string_view(c.record), c.field);
    const std::string whole = c.whole;
    EXPECT_EQ(c.present, field.present()) << c.record << " " << c.field;
    EXPECT_EQ(whole.size(), field.width());
    EXPECT_TRUE(field == whole) << c.record << " " << c.field;
    EXPECT_FALSE(field == whole + " ") << "a text of another width never matches";
    std::string column_by_column;
    for (std::size_t i = 0; i < field.width(); ++i) column_by_column += field[i];
    EXPECT_EQ(whole, column_by_column);
  }
}

TEST(ReadInPlace, CopyIntoAVariableKeepsTheLastOrFirstColumns) {
  const InPlaceFields fields(compile_layout("(1X,A3)"));
  // Aw into L bytes: w >= L keeps the last L columns, w < L the w columns
  // then blanks; columns past the record's end are blanks.
  const FieldText abc = fields.text(std::string_view("xabc"), 0);
  EXPECT_EQ("abc", copied(abc, 3));
  EXPECT_EQ("bc", copied(abc, 2));
  EXPECT_EQ("abc  ", copied(abc, 5));
  const FieldText ab = fields.text(std::string_view("xab"), 0);
  EXPECT_EQ("b ", copied(ab, 2));
  EXPECT_EQ("ab   ", copied(ab, 5));
  EXPECT_EQ("", copied(ab, 0));
}

TEST(ReadInPlace, TheSameFieldsAsTheCopyingRead) {
  const Layout layout = compile_layout("(A5,A1,A5,A61)");
  const InPlaceFields fields(layout);
  const std::string text = "   10 CONTINUE\n\n      end\n     1a\n" + std::string(80, 'z') + "\n";
  RecordSource in_place = source_of(text);
  RecordSource copying = source_of(text);
  std::array<char, 5> label{};
  std::array<char, 1> continuation{};
  std::array<char, 5> head{};
  std::array<char, 61> rest{};
  int records = 0;
  while (read_in_place(in_place, EndOfInput::allowed)) {
    ASSERT_EQ(ReadResult::done, read_records(copying, layout, {label, continuation, head, rest},
                                             EndOfInput::allowed));
    EXPECT_TRUE(fields.text(in_place, 0) == std::string_view(label.data(), label.size()));
    EXPECT_TRUE(fields.text(in_place, 1) == std::string_view(continuation.data(), 1));
    EXPECT_TRUE(fields.text(in_place, 2) == std::string_view(head.data(), head.size()));
    EXPECT_TRUE(fields.text(in_place, 3) == std::string_view(rest.data(), rest.size()));
    ++records;
  }
  EXPECT_EQ(5, records);
  EXPECT_EQ(ReadResult::end_of_input,
            read_records(copying, layout, {label, continuation, head, rest}, EndOfInput::allowed));
}

TEST(ReadInPlace, NumbersConvertedFromTheRecord) {
  // I3 in columns 1-3, F6.2 in 4-9, D10.3 in 11-20.
  const InPlaceFields fields(compile_layout("(I3,F6.2,1X,D10.3)"));
  RecordSource in = source_of(" 42 12.50  1.250D+02\n -7  1250\n");
  ASSERT_TRUE(read_in_place(in));
  EXPECT_EQ(42, fields.integer(in, 0));
  EXPECT_EQ(12.5, fields.real(in, 1));
  EXPECT_EQ(125.0, fields.real(in, 2));
  ASSERT_TRUE(read_in_place(in));
  EXPECT_EQ(-7, fields.integer(in, 0));
  EXPECT_EQ(12.5, fields.real(in, 1));  // no point: the last two digits are decimals
  EXPECT_EQ(0.0, fields.real(in, 2));   // wholly past the record's end: blank

  // G reads either kind; a field cut by the record's end reads what is there.
  const InPlaceFields general(compile_layout("(G4.0,G5.1,G6.0)"));
  RecordSource mixed = source_of("  12  2.5   -3\n");
  ASSERT_TRUE(read_in_place(mixed));
  EXPECT_EQ(12, general.integer(mixed, 0));
  EXPECT_EQ(2.5, general.real(mixed, 1));
  EXPECT_EQ(-3, general.integer(mixed, 2));
  EXPECT_EQ(-3.0, general.real(mixed, 2));
  EXPECT_EQ(-0.3,
            InPlaceFields(compile_layout("(9X,G6.1)")).real(mixed, 0));  // no point: one decimal
}

// The diagnostic of what `read` throws.
template <typename Read>
std::string failure(Read read) {
  try {
    read();
  } catch (const FatalError& error) {
    return error.diagnostic("numtab");
  }
  return "no error";
}

TEST(ReadInPlace, ErrorsAreThoseOfTheCopyingRead) {
  const InPlaceFields fields(compile_layout("(A2,I3,F4.1)"));
  RecordSource in = source_of("ab1x2 2.5\n", "file \"a.f\"");
  ASSERT_TRUE(read_in_place(in));
  EXPECT_EQ("numtab: conversion error: file \"a.f\", record 1: I3 cannot read the field: \"1x2\"",
            failure([&] { fields.integer(in, 1); }));
  EXPECT_EQ("numtab: layout error: A2 cannot read into a numeric variable",
            failure([&] { fields.integer(in, 0); }));
  // The variable asked for is of the other kind.
  EXPECT_EQ("numtab: layout error: I3 cannot read into a non-integer variable",
            failure([&] { fields.real(in, 1); }));
  EXPECT_EQ("numtab: layout error: F4.1 cannot read into a non-real variable",
            failure([&] { fields.integer(in, 2); }));
  EXPECT_EQ(2.5, fields.real(in, 2));
  RecordSource bad_real = source_of("ab  1x.5\n", "file \"b.f\"");
  ASSERT_TRUE(read_in_place(bad_real));
  EXPECT_EQ(
      "numtab: conversion error: file \"b.f\", record 1: F4.1 cannot read the field: \"x.5 \"",
      failure([&] { fields.real(bad_real, 2); }));

  EXPECT_FALSE(read_in_place(in, EndOfInput::allowed));
  EXPECT_EQ("numtab: end of file: file \"a.f\", record 2: a record is required",
            failure([&] { read_in_place(in); }));
}

TEST(ReadInPlace, OnlyLayoutsThatStayInOneRecord) {
  EXPECT_EQ(
      "numtab: layout error: a layout read in place must stay in one record and hold data: "
      "\"(A5,/,A5)\"",
      failure([] { InPlaceFields(compile_layout("(A5,/,A5)")); }));
  EXPECT_EQ(
      "numtab: layout error: a layout read in place must stay in one record and hold data: "
      "\"(2(A5))\"",
      failure([] { InPlaceFields(compile_layout("(2(A5))")); }));
  EXPECT_EQ(
      "numtab: layout error: a layout read in place must stay in one record and hold data: "
      "\"('text only')\"",
      failure([] { InPlaceFields(compile_layout("('text only')")); }));
}

}  // namespace
}  // namespace record_io
