// The listing's tests on the first columns of every line, made on packed
// words: each gives what a byte-by-byte reading of the rule gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "numtab/check/end_statement_line.h"
#include "numtab/listing/label_collection.h"
#include "numtab/listing/module_watch.h"
#include "numtab/listing/source_line.h"
#include "record_io/record_source.h"

namespace numtab {
namespace {

// The head of `line` as the record source gives it.
LineHead head_of(const std::string& line) {
  record_io::RecordSource in(std::make_unique<record_io::MemorySource>(line + "\n"), "test");
  EXPECT_TRUE(in.next_record());
  return in.record_head();
}

TEST(LineHead, ALabelIsAFieldWithADigitInColumns1To5) {
  const struct {
    std::string line;
    bool label;
  } cases[] = {
      {"   10 CONTINUE", true},
      {"1", true},
      {"    9", true},
      {"0", true},
      {"12a", true},
      {"D1", true},
      {"     1X = 1", false},
      {"      X = 10", false},  // digits only past column 5
      {"", false},
      {"/:/:/", false},         // the bytes on either side of 0-9
      {"\xb0\xb9\xb5", false},  // 0, 9 and 5 with the high bit set (Latin-1 letters)
      {"C  10", false},
      {"c  10", false},
      {"*  10", false},
      {"\t10", false},
      {"!  10", true},  // only C, c, * and a tab mark a comment
  };
  for (const auto& c : cases) {
    const LineHead head = head_of(c.line);
    EXPECT_EQ(c.label, !is_comment_field(head) && has_digit(head)) << c.line;
  }
}

TEST(LineHead, OnlyLowerCaseEndInColumns7To9WithBlanksIn10And11EndsAModule) {
  const struct {
    std::string line;
    bool ends;
  } cases[] = {
      {"      end", true},    {"      end  ", true}, {"      end  x = 1", true},
      {"C     end", true},    {"   10 end", true},   {"      END", false},
      {"      end x", false}, {"      endx", false}, {"       end", false},
      {"     end", false},    {"      en", false},   {"      end\tx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ends, ends_module(head_of(c.line))) << c.line;
}

// The watch skips the full reading of a line when its head shows that the
// line cannot be an END statement: it must never skip one that is.
class EndStatementWatch : public ::testing::Test {
 protected:
  // Whether the watch, asked to end modules at END statements, ends one at
  // `line`.
  static bool watch_ends(const std::string& line) {
    record_io::RecordSource in(std::make_unique<record_io::MemorySource>(line + "\n"), "test");
    EXPECT_TRUE(in.next_record());
    ModuleWatch watch(true, nullptr);
    ModuleState module;
    module.lines = 2;
    watch.line(in, in.record_head(), module, false);
    return watch.ends_module();
  }
};

TEST_F(EndStatementWatch, EndsExactlyWhereTheFullReadingFindsAnEndStatement) {
  const std::string lines[] = {
      "      END",
      "      end",
      "        END",
      "              END",
      "               END",
      "      E N D",
      "   10 End ! of main",
      "      end subroutine dger",
      "      END IF",
      "      ENDIF",
      "C     END",
      "*     END",
      "!     END",
      "c     end",
      "     &END",
      "     0END",
      "     1END",
      "      X = 1",
      "      CALL END",
      "                  X",
      "",
      "      ",
      "\tEND",
      "  \t  END",
      "      \tEND",
      "      ELSE",
      "        e",
      "     \t END",
  };
  for (const std::string& line : lines) {
    check::EndStatementLine full;
    EXPECT_EQ(full(line), watch_ends(line)) << line;
  }
}

}  // namespace
}  // namespace numtab
