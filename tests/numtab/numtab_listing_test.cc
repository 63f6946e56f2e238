// End-to-end runs of numtab in-process: a source in memory, the listing
// bytes compared with what the rules give, worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "numtab/listing/listing.h"
#include "record_io/streams.h"

namespace {

// Holds one run's exit status and the bytes each sink received, so a test can check all three
// together.
struct Listing {
  int status;
  std::string out;
  std::string err;
};

// Wraps the source in a MemorySource and gives run_listing two fresh StringSinks, so nothing
// carries over between runs.
Listing list_source(std::string source) {
  record_io::StringSink out;
  record_io::StringSink err;
  const int status =
      numtab::run_listing(std::make_unique<record_io::MemorySource>(std::move(source)), out, err);
  return {status, out.bytes(), err.bytes()};
}

// Pads header lines to their fixed width. The statement field shown there is columns 7 to 72, 66
// columns, after the 13-byte "MODULE   1 : " prefix.
std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// An empty line, 70 equals signs, an empty line.
const std::string kRule = "\r\n" + std::string(70, '=') + "\r\n\r\n";

// Without a single line no module is opened: no header, no counts and no rule are written.
TEST(NumtabListing, EmptyInputWritesNothing) {
  const Listing result = list_source("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST(NumtabListing, SingleEndLineIsAModuleWithoutLabels) {
  const Listing result = list_source("      end\n");
  EXPECT_EQ(result.status, 0);
  // "      end" shows "end" from column 7, padded with 63 blanks to 66 columns; 13 + 66 gives the
  // 79 bytes checked below.
  const std::string expected = "MODULE   1 : end" + blanks(63) + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE:    1\r\n"
                               "\r\nNUMBER OF LABELS USED    :    0\r\n\r\n" +
                               kRule;
  EXPECT_EQ(result.out, expected);
  EXPECT_EQ(result.out.substr(0, result.out.find("\r\n")).size(), 79u);
  EXPECT_EQ(result.err, "");
}

// Twelve lines, labels 100, 10 and 20, and every kind of line that counts
// without adding a label or ending the module.
TEST(NumtabListing, LinesLabelsAndEndOfOneModule) {
  // 18 characters plus 54 blanks fill exactly 72 columns, so the trailing words fall past column
  // 72 and never reach the header.
  const std::string source = "      PROGRAM MAIN" + blanks(54) + "IGNORED PAST COLUMN 72\n" +
                             "  100 CONTINUE\n"
                             "C 55  comment with digits in the label field\n"
                             "*  77 comment\n"
                             "\t30   X = 1\n"  // tab in column 1: no label
                             "   10 X = 1\n"
                             "     1Y = 2\n"  // continuation, blank label field
                             "20    Z = 3\n"
                             "      END\n"    // upper case does not end
                             "       end\n"   // starts in column 8
                             "      end x\n"  // column 11 not blank
                             "   99 end\n";   // ends; its label is not collected
  const Listing result = list_source(source);
  EXPECT_EQ(result.status, 0);
  // All 12 lines count, the ending "   99 end" included. Only 100, 10 and 20 are collected.
  // Right-adjusted fields sort as numbers here: "   10" comes before "  100" because a blank is
  // below '1'.
  const std::string expected = "MODULE   1 : PROGRAM MAIN" + blanks(54) + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE:   12\r\n"
                               "\r\nNUMBER OF LABELS USED    :    3\r\n\r\n"
                               "     10     20    100\r\n" +
                               kRule;
  EXPECT_EQ(result.out, expected);
}

// An end line closes its module whatever its label field holds, even a comment marker. A trailing
// CR before LF does not stop "end" from being seen.
TEST(NumtabListing, EveryLineAfterAnEndOpensAModule) {
  const std::string source =
      "      end\n"
      "\n"                               // a blank line is a module of its own
      "C     end\r\n"                    // a comment with end in columns 7-9 ends it
      "c     first line is a comment\n"  // shown in the header
      "      end\r\n"
      "      SUBROUTINE T\n"
      "   42 CONTINUE";  // input ends inside the module, without LF
  const Listing result = list_source(source);
  EXPECT_EQ(result.status, 0);
  const std::string no_labels = "\r\nNUMBER OF LABELS USED    :    0\r\n\r\n" + kRule;
  // Module 2 holds the blank line and the "C     end" line, so it counts 2. Module 4 is never
  // closed by an end line, so only its header is written, with no counts and no rule.
  const std::string expected = "MODULE   1 : end" + blanks(63) + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE:    1\r\n" + no_labels +  //
                               "MODULE   2 : " + blanks(66) + "\r\n" +                  //
                               "\r\nNUMBER OF LINES IN MODULE:    2\r\n" + no_labels +
                               "MODULE   3 : first line is a comment" + blanks(43) + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE:    2\r\n" + no_labels +  //
                               "MODULE   4 : SUBROUTINE T" + blanks(54) + "\r\n";
  EXPECT_EQ(result.out, expected);
}

// Any digit in columns 1-5 makes a label; the field is kept whole,
// right-adjusted, and the table is sorted by unsigned byte value.
TEST(NumtabListing, LabelFieldsAreRightAdjustedAndSortedByByteValue) {
  // The last of these 12 lines is the end line, which adds no label; the other 11 lines each give
  // one. Fields are right-adjusted with internal blanks kept. Examples: "!2   " becomes "   !2"
  // and "1 0  " becomes "  1 0".
  const std::string source =
      "10000 A\n"
      "  10  B\n"
      "10    C\n"
      "12a   D\n"
      "1 0   E\n"
      "D1    F\n"
      "!2    G\n"
      "00010 H\n"
      "   9a I\n"
      "\xE9"
      "1   J\n"  // a Latin-1 letter sorts after the digits
      "    5 K\n"
      "      end\n";
  const Listing result = list_source(source);
  EXPECT_EQ(result.status, 0);
  // Byte order puts "   !2" before "   10" ('!' is below '1'). All fields with three leading
  // blanks sort before "  1 0" and "  12a". Byte 0xE9 compares unsigned, so it sorts after 'D'.
  // The 11th cell, "  10000", starts a second line.
  const std::string expected = "MODULE   1 : A" + blanks(65) + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE:   12\r\n"
                               "\r\nNUMBER OF LABELS USED    :   11\r\n\r\n"
                               "      5     !2     10     10     9a     D1     \xE9"
                               "1    1 0    12a  00010\r\n"
                               "  10000\r\n" +
                               kRule;
  EXPECT_EQ(result.out, expected);
}

TEST(NumtabListing, LabelTableHasTenCellsToALine) {
  struct Case {
    const char* name;
    std::string labelled_lines;
    std::string table;
  };
  // Ten cells end in one CRLF with no empty line after them, and a repeated label is listed once
  // per line that carries it.
  const Case cases[] = {
      {"one label, no sort", "   42 X\n", "     42\r\n"},
      {"exactly ten: one full line",
       "   10\n    9\n    8\n    7\n    6\n    5\n    4\n    3\n    2\n    1\n",
       "      1      2      3      4      5      6      7      8      9     10\r\n"},
      {"duplicates all listed", "   10\n   10\n    5\n", "      5     10     10\r\n"},
      {"twenty: two full lines",
       "   20\n   19\n   18\n   17\n   16\n   15\n   14\n   13\n   12\n   11\n"
       "   10\n    9\n    8\n    7\n    6\n    5\n    4\n    3\n    2\n    1\n",
       "      1      2      3      4      5      6      7      8      9     10\r\n"
       "     11     12     13     14     15     16     17     18     19     20\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Listing result = list_source("      SUBROUTINE S\n" + c.labelled_lines + "      end\n");
    ASSERT_EQ(result.status, 0);
    const std::size_t table_start = result.out.find("USED    :");
    ASSERT_NE(table_start, std::string::npos);
    // Skips the blank line after the label count, so the substring starts at the first cell.
    const std::size_t cells = result.out.find("\r\n\r\n", table_start) + 4;
    EXPECT_EQ(result.out.substr(cells), c.table + kRule);
  }
}

TEST(NumtabListing, OnlyTheFirst72ColumnsCount) {
  // 6 + 66 = 72 columns exactly. The copy with "yyyy" in columns 73 to 76 must therefore be read
  // as the same line.
  const std::string line72 = "  123 " + std::string(66, 'x');
  const std::string source =
      "123\n"  // three columns: a label, blank statement field
      "      end\n" +
      line72 + "\n" + line72 + "yyyy\n" + "      end\n";
  const Listing result = list_source(source);
  EXPECT_EQ(result.status, 0);
  const std::string report =
      "\r\nNUMBER OF LINES IN MODULE:    2\r\n"
      "\r\nNUMBER OF LABELS USED    :    1\r\n\r\n"
      "    123\r\n" +
      kRule;
  // "123" alone is read as the label field "  123" with an empty statement field, hence a blank
  // header. Module 2 counts its two 72-column lines plus its end line.
  const std::string expected = "MODULE   1 : " + blanks(66) + "\r\n" + report +
                               "MODULE   2 : " + std::string(66, 'x') + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE:    3\r\n"
                               "\r\nNUMBER OF LABELS USED    :    2\r\n\r\n"
                               "    123    123\r\n" +
                               kRule;
  EXPECT_EQ(result.out, expected);
}

// The table grows past 5000 entries; a later, smaller module sees only its
// own labels. 6543 labels exercise full lines and a last line of 3 cells.
TEST(NumtabListing, ModuleWithMoreThan5000Labels) {
  // 6543 labelled lines plus the end line make 6544 lines. They are written in descending order,
  // so the table only comes out ascending if it is sorted.
  constexpr int kLabels = 6543;
  std::string source;
  char field[16];
  for (int label = kLabels; label >= 1; --label) {
    std::snprintf(field, sizeof field, "%5d X\n", label);
    source += field;
  }
  // The second module's lines have no statement field, so its header is blank. It must list only 3
  // and 7, not anything left from the first table.
  source += "      end\n    7\n    3\n      end\n";
  const Listing result = list_source(source);
  ASSERT_EQ(result.status, 0);

  std::string table;
  for (int label = 1; label <= kLabels; ++label) {
    std::snprintf(field, sizeof field, "%7d", label);
    table += field;
    // A CRLF follows every tenth cell and the last one: 6543 is 654 full lines plus a line of 3
    // cells.
    if (label % 10 == 0 || label == kLabels) table += "\r\n";
  }
  const std::string expected = "MODULE   1 : X" + blanks(65) + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE: 6544\r\n"
                               "\r\nNUMBER OF LABELS USED    : 6543\r\n\r\n" +
                               table + kRule +  //
                               "MODULE   2 : " + blanks(66) + "\r\n" +
                               "\r\nNUMBER OF LINES IN MODULE:    3\r\n"
                               "\r\nNUMBER OF LABELS USED    :    2\r\n\r\n"
                               "      3      7\r\n" +
                               kRule;
  EXPECT_EQ(result.out, expected);
  // 3 cells of 7 bytes plus CRLF make the 23 bytes.
  EXPECT_EQ(table.substr(table.size() - 23), "   6541   6542   6543\r\n");
}

TEST(NumtabListing, ModuleNumberAbove999IsWrittenAsAsterisks) {
  std::string source;
  for (int module = 1; module <= 1001; ++module) source += "      end\n";
  const Listing result = list_source(source);
  ASSERT_EQ(result.status, 0);

  const std::string report =
      "\r\nNUMBER OF LINES IN MODULE:    1\r\n"
      "\r\nNUMBER OF LABELS USED    :    0\r\n\r\n" +
      kRule;
  std::string expected;
  char number[8];
  // The module number field is three columns wide, so 1000 and 1001 do not fit and print as "***".
  for (int module = 1; module <= 999; ++module) {
    std::snprintf(number, sizeof number, "%3d", module);
    expected += "MODULE " + std::string(number) + " : end" + blanks(63) + "\r\n" + report;
  }
  expected += "MODULE *** : end" + blanks(63) + "\r\n" + report;
  expected += "MODULE *** : end" + blanks(63) + "\r\n" + report;
  EXPECT_NE(result.out.find("\r\nMODULE 999 : end"), std::string::npos);
  EXPECT_EQ(result.out, expected);
}

TEST(NumtabListing, CountsTooWideForFiveColumnsAreAsterisks) {
  std::string source;
  // 99999 labelled lines plus the end line make 100000 lines, one digit too many for five columns.
  // The label count, 99999, still fits.
  for (int line = 1; line < 100000; ++line) source += "    1 X\n";
  source += "      end\n";
  const Listing result = list_source(source);
  ASSERT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("\r\nNUMBER OF LINES IN MODULE:*****\r\n"
                            "\r\nNUMBER OF LABELS USED    :99999\r\n\r\n"
                            "      1      1"),
            std::string::npos);
}

TEST(NumtabListing, RefusedOutputIsAFatalError) {
  std::string end_lines;
  for (int module = 1; module <= 1000; ++module) end_lines += "      end\n";
  // The first module's report alone is far longer than 100 bytes, so the sink given 100 cannot
  // take the whole listing. The run must then stop with status 1 instead of going on.
  record_io::StringSink out(100);
  record_io::StringSink err;
  const int status =
      numtab::run_listing(std::make_unique<record_io::MemorySource>(end_lines), out, err);
  EXPECT_EQ(status, 1);
  // An rfind from position 0 matches only at the start, so this checks the diagnostic's prefix.
  EXPECT_EQ(err.bytes().rfind("numtab: write error", 0), 0u) << err.bytes();
  EXPECT_EQ(err.bytes().back(), '\n');
}

}  // namespace
