/*
 * Tests namelist reading and writing against a Card of six scalar 32-bit integers and a
 * nine-element array. CardGroup presents the Card's members as named spans. Session bundles a
 * Card, its group, a reader over in-memory input and a writer into a StringSink, and its read()
 * calls read_namelist, then flushes so that whatever a "?" wrote is in the sink. Parameterised
 * tables cover inputs that read, inputs that fail with a given kind, record and quoted text, and
 * the records write_namelist produces. Robustness tests feed huge and random input, and a round
 * trip checks that the echo reads back unchanged.
 */
#include "record_io/namelist.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"
#include "record_io/streams.h"

namespace record_io {
namespace {

// The control card of tabvar. Every variable starts at -1 so that an
// element the input leaves alone is told apart from one it sets to 0.
struct Card {
  std::int32_t nbloc = -1;
  std::int32_t nmatr = -1;
  std::int32_t neq = -1;
  std::int32_t ndt = -1;
  std::int32_t nvs = -1;
  std::int32_t nlist = -1;
  std::array<std::int32_t, 9> nstat{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  // The defaulted equality compares every field, nstat element by element, so EXPECT_EQ on two
  // Cards catches any single changed element.
  bool operator==(const Card&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print a Card in a failure
// message.
void PrintTo(const Card& c, std::ostream* os) {
  *os << "{NBLOC=" << c.nbloc << " NMATR=" << c.nmatr << " NEQ=" << c.neq << " NDT=" << c.ndt
      << " NVS=" << c.nvs << " NLIST=" << c.nlist << " NSTAT=";
  for (const std::int32_t v : c.nstat) *os << v << ' ';
  *os << '}';
}

// The group CARD over a Card, its variables in the order of the echo.
class CardGroup {
 public:
  // Each scalar is exposed as a one-element span. The tests below therefore accept NEQ(1) and
  // refuse NEQ(2), while NSTAT spans all nine elements.
  explicit CardGroup(Card& c)
      : variables_{{{"NBLOC", std::span<std::int32_t>(&c.nbloc, 1)},
                    {"NMATR", std::span<std::int32_t>(&c.nmatr, 1)},
                    {"NEQ", std::span<std::int32_t>(&c.neq, 1)},
                    {"NDT", std::span<std::int32_t>(&c.ndt, 1)},
                    {"NVS", std::span<std::int32_t>(&c.nvs, 1)},
                    {"NLIST", std::span<std::int32_t>(&c.nlist, 1)},
                    {"NSTAT", std::span<std::int32_t>(c.nstat)}}} {}
  // "CARD" is the group name the input must give after & or $. The read cases show it is matched
  // without regard to case.
  NamelistGroup group() const { return {"CARD", variables_}; }

 private:
  // The order of this array is the order write_namelist echoes the variables in.
  std::array<NamelistVariable, 7> variables_;
};

// One namelist read from standard input held in memory, with the
// standard output that a "?" writes to.
struct Session {
  // The default preset is a Card with every value at -1, matching U in the tables.
  explicit Session(std::string input, Card preset = {})
      : card(preset), in(std::make_unique<MemorySource>(std::move(input)), "standard input") {}
  void read() {
    read_namelist(in, group.group(), out);
    // The flush makes sure that whatever a "?" wrote during the read has reached the sink before
    // the tests inspect it.
    out.flush();
  }

  // Members are initialised in declaration order, and these five depend on it. `group` takes spans
  // into `card`, and `out` writes into `sink`, so each must come after the member it refers to.
  Card card;
  CardGroup group{card};
  StringSink sink;
  RecordWriter out{sink};
  RecordSource in;
};

std::string crlf_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  // Every line gets CR LF after it, which is the record end the output tests expect from
  // write_namelist.
  for (const std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

// ---------------------------------------------------------------------------
// Input that reads

struct ReadCase {
  const char* name;
  std::string input;
  Card expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class NamelistReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(NamelistReadTest, StoresWhatTheGroupGives) {
  Session session(GetParam().input);
  session.read();
  EXPECT_EQ(session.card, GetParam().expected);
}

// U equals the Card default, so each expected Card names only the fields the input sets, and U
// marks the array elements it leaves alone.
constexpr std::int32_t U = -1;  // an element the input leaves unchanged

// Each case is named by its `name` field. Some readings worth noting: "2* 4" is two nulls and then
// 4. A subscript range given fewer values leaves the rest alone (NSTAT(2:4)=8 sets only element
// 2). Once the group search has found a digit, it passes over the rest of that record, even an
// &CARD on it.
INSTANTIATE_TEST_SUITE_P(
    Namelist, NamelistReadTest,
    ::testing::Values(
        // Group start and group name.
        ReadCase{"LowerCaseGroupAndNames",
                 " &card nstat=3*1 neq=2 /",
                 {.neq = 2, .nstat = {1, 1, 1, U, U, U, U, U, U}}},
        ReadCase{"MixedCaseNames",
                 "&Card Neq=1 nStAt(2)=4 /",
                 {.neq = 1, .nstat = {U, 4, U, U, U, U, U, U, U}}},
        ReadCase{"BlanksBeforeGroupName", "&   CARD NEQ=1 /", {.neq = 1}},
        ReadCase{"OtherGroupPassedOver", "&OTHER NEQ=5 /\n&CARD NEQ=6 /\n", {.neq = 6}},
        ReadCase{"LongerGroupNameIsAnotherGroup", "&CARDX NEQ=5 /\n&CARD NEQ=6 /\n", {.neq = 6}},
        ReadCase{"GroupAfterOtherGroupNameOnSameRecord", "&OTHER &CARD NEQ=4 /", {.neq = 4}},
        // The digit of the other group's value makes the looking skip the rest
        // of that record, with the &CARD on it.
        ReadCase{"OtherGroupValueSkipsItsRecord",
                 "&OTHER NEQ=5 &CARD NEQ=4 /\n&CARD NEQ=6 /",
                 {.neq = 6}},
        ReadCase{"RecordStartingWithDigitSkipped", "1 &CARD NEQ=2 /\n&CARD NEQ=3 /\n", {.neq = 3}},
        ReadCase{"CommentRecordSkipped", "! &CARD NEQ=9 /\n&CARD NEQ=1 /", {.neq = 1}},
        ReadCase{"JunkWordBeforeGroup", "junk &CARD NEQ=2 /", {.neq = 2}},
        ReadCase{"WordsCommasEqualsAndTabsBeforeGroup", "a_1$b = ,\t&CARD NEQ=2 /", {.neq = 2}},
        // "X$CARD" is one word, so no group starts on that record.
        ReadCase{"DollarInsideWordStartsNothing", "X$CARD NEQ=4 /\n&CARD NEQ=6 /", {.neq = 6}},
        ReadCase{"EmptyRecordsBeforeGroup", "\n\n   \n&CARD NEQ=1 /", {.neq = 1}},
        // Group end.
        ReadCase{"DollarGroupAndDollarEnd", "$CARD NEQ=1 $END", {.neq = 1}},
        ReadCase{"AmpersandEnd", "&CARD NEQ=1 &END", {.neq = 1}},
        ReadCase{"BareAmpersandEndsRightAfterValue", "&CARD NEQ=1&", {.neq = 1}},
        ReadCase{"BareDollarEndsRightAfterValue", "$card neq=1$", {.neq = 1}},
        ReadCase{"SlashRightAfterValue", "&CARD NEQ=2/", {.neq = 2}},
        ReadCase{"EmptyGroup", "&CARD /", {}},
        ReadCase{"EmptyGroupEndedByAmpersand", "&CARD&END", {}},
        // Items and values.
        ReadCase{"SpansRecordsWithComments",
                 "&CARD ! the control card\n NEQ = 3,\n NSTAT = 1, 2,\n 3 ! more\n\n /\n",
                 {.neq = 3, .nstat = {1, 2, 3, U, U, U, U, U, U}}},
        ReadCase{"CrLfRecords", "&CARD\r\nNEQ=1\r\n/\r\n", {.neq = 1}},
        ReadCase{"TabsSeparateItemsAndValues",
                 "&CARD\tNEQ=1\tNSTAT=7\t8 /",
                 {.neq = 1, .nstat = {7, 8, U, U, U, U, U, U, U}}},
        ReadCase{
            "SignsAndThe32BitLimits",
            "&CARD NEQ=-3 NVS=+3 NDT=7 NLIST=+0 NBLOC=-2147483648 NMATR=2147483647 /",
            {.nbloc = -2147483648, .nmatr = 2147483647, .neq = -3, .ndt = 7, .nvs = 3, .nlist = 0}},
        ReadCase{"NullBetweenCommas", "&CARD NSTAT=1,,3 /", {.nstat = {1, U, 3, U, U, U, U, U, U}}},
        ReadCase{"NullRightAfterEquals",
                 "&CARD NSTAT=,2 NEQ=, /",
                 {.nstat = {U, 2, U, U, U, U, U, U, U}}},
        ReadCase{"NullsAcrossBlanksAndRecordEnd",
                 "&CARD NSTAT=1, ,\n,4 /",
                 {.nstat = {1, U, U, 4, U, U, U, U, U}}},
        ReadCase{"RepeatedValuesAndNulls",
                 "&CARD NSTAT=2*5, 3*, 1 /",
                 {.nstat = {5, 5, U, U, U, 1, U, U, U}}},
        ReadCase{"RepeatStarThenBlankIsNulls",
                 "&CARD NSTAT=2* 4 /",
                 {.nstat = {U, U, 4, U, U, U, U, U, U}}},
        ReadCase{"RepeatFillsToTheLastElement",
                 "&CARD NSTAT=9*-7 /",
                 {.nstat = {-7, -7, -7, -7, -7, -7, -7, -7, -7}}},
        ReadCase{"SubscriptFillsFromItsElement",
                 "&CARD NSTAT(5)=6,7 /",
                 {.nstat = {U, U, U, U, 6, 7, U, U, U}}},
        ReadCase{"SubscriptOfLastElement",
                 "&CARD NSTAT(9)=1*4 /",
                 {.nstat = {U, U, U, U, U, U, U, U, 4}}},
        ReadCase{
            "SubscriptRange", "&CARD NSTAT(2:4)=1,2,3 /", {.nstat = {U, 1, 2, 3, U, U, U, U, U}}},
        ReadCase{"SubscriptRangeNotFilled",
                 "&CARD NSTAT(2:4)=8 /",
                 {.nstat = {U, 8, U, U, U, U, U, U, U}}},
        ReadCase{"ScalarSubscriptOne", "&CARD NEQ(1)=5 /", {.neq = 5}},
        ReadCase{"LaterMentionOverwritesOnlyItsElements",
                 "&CARD NSTAT=9*1 NEQ=1\n NSTAT(3)=0, NEQ=2 /",
                 {.neq = 2, .nstat = {1, 1, 0, 1, 1, 1, 1, 1, 1}}},
        ReadCase{"ReadsTheEchoForm",
                 " &CARD\n NBLOC   =           2,\n NMATR   =           1,\n"
                 " NEQ     =           3,\n NDT     =           1,\n NVS     =           1,\n"
                 " NLIST   =           0,\n NSTAT   =           1, 7*0,           1\n /\n",
                 {.nbloc = 2,
                  .nmatr = 1,
                  .neq = 3,
                  .ndt = 1,
                  .nvs = 1,
                  .nlist = 0,
                  .nstat = {1, 0, 0, 0, 0, 0, 0, 0, 1}}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(NamelistReadPosition, NextReadStartsWithTheRecordAfterTheGroupEnd) {
  Session session("&CARD NEQ=2 / NEQ=7\nNEQ=5\n");
  session.read();
  EXPECT_EQ(session.card.neq, 2);
  // The group ends on record 1, so the " NEQ=7" after the slash is dropped and the next record
  // read is "NEQ=5".
  EXPECT_EQ(session.in.record_number(), 1);
  ASSERT_TRUE(session.in.next_record());
  EXPECT_EQ(session.in.record(), "NEQ=5");
  EXPECT_EQ(session.in.record_number(), 2);
}

TEST(NamelistReadPosition, GroupEndOnItsOwnRecordLeavesTheNextRecord) {
  // The records are "junk", "&CARD", "NEQ=2", "/" and "XREF1". The read leaves off at record 4, so
  // the record after it is 5.
  Session session("junk\n&CARD\nNEQ=2\n/\nXREF1\n");
  session.read();
  EXPECT_EQ(session.card.neq, 2);
  ASSERT_TRUE(session.in.next_record());
  EXPECT_EQ(session.in.record(), "XREF1");
  EXPECT_EQ(session.in.record_number(), 5);
}

TEST(NamelistQuestionMark, WritesTheGroupWithItsCurrentValuesAndReadingGoesOn) {
  // The first "?" stands before the group and echoes the all -1 preset. The second comes after
  // NEQ=1 and shows that value, and the NVS=0 read later is not in either echo.
  Session session("?\n&CARD NEQ=1 ? NVS=0 /\n");
  session.read();
  EXPECT_EQ(session.card, (Card{.neq = 1, .nvs = 0}));
  // The nine equal NSTAT values collapse into the single run 9*-1.
  const std::string before =
      crlf_lines({" &CARD", " NBLOC   =          -1,", " NMATR   =          -1,",
                  " NEQ     =          -1,", " NDT     =          -1,", " NVS     =          -1,",
                  " NLIST   =          -1,", " NSTAT   = 9*-1", " /"});
  const std::string after =
      crlf_lines({" &CARD", " NBLOC   =          -1,", " NMATR   =          -1,",
                  " NEQ     =           1,", " NDT     =          -1,", " NVS     =          -1,",
                  " NLIST   =          -1,", " NSTAT   = 9*-1", " /"});
  EXPECT_EQ(session.sink.bytes(), before + after);
}

// ---------------------------------------------------------------------------
// Input that cannot be read

struct ErrorCase {
  const char* name;
  std::string input;
  Failure kind;
  long record;
  std::optional<std::string> field;  // nullopt: the error quotes no text
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class NamelistErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Every case must throw. `record` is the record number the error reports, and it is 0 for empty
// input, where no record was read.
TEST_P(NamelistErrorTest, IsFatalAndNamesTheRecord) {
  const ErrorCase& c = GetParam();
  Session session(c.input);
  try {
    session.read();
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.kind(), c.kind) << e.what();
    EXPECT_EQ(e.stream(), "standard input");
    EXPECT_EQ(e.record(), c.record) << e.what();
    EXPECT_EQ(e.has_field(), c.field.has_value()) << e.what();
    if (c.field) {
      EXPECT_EQ(e.field(), *c.field) << e.what();
    }
  }
}

constexpr Failure kEnd = Failure::end_of_file;
constexpr Failure kBad = Failure::namelist;

// End-of-file cases quote no text. Namelist errors quote the offending part: an unknown name or
// subscript is quoted in upper case ("nstat(10)" becomes "NSTAT(10)"), and a bad subscript or
// unterminated string is quoted from that character to the end of the record. When there are too
// many values, the quote is the first one with no element left for it, including a repeat prefix,
// a null "2*" or a bare comma.
INSTANTIATE_TEST_SUITE_P(
    Namelist, NamelistErrorTest,
    ::testing::Values(
        // End of input.
        ErrorCase{"EmptyInput", "", kEnd, 0, std::nullopt},
        ErrorCase{"OnlyAnotherGroup", "&OTHER NEQ=5 /\n", kEnd, 1, std::nullopt},
        ErrorCase{"GroupOnlyOnSkippedRecord", "1 &CARD NEQ=2 /\n\n", kEnd, 2, std::nullopt},
        ErrorCase{"NoGroupEnd", "&CARD NEQ=1\nNVS=1\n", kEnd, 2, std::nullopt},
        ErrorCase{"EndRightAfterEquals", "&CARD NEQ=", kEnd, 1, std::nullopt},
        ErrorCase{"EndInsideComment", "&CARD NEQ=1 ! /", kEnd, 1, std::nullopt},
        // Names and subscripts.
        ErrorCase{"UnknownName", "&CARD\nNSTATS = 1 /", kBad, 2, "NSTATS"},
        ErrorCase{"UnknownNameWithDigits", "&CARD NSTAT2=1 /", kBad, 1, "NSTAT2"},
        ErrorCase{"SubscriptZero", "&CARD NSTAT(0)=1 /", kBad, 1, "NSTAT(0)"},
        ErrorCase{"SubscriptTen", "&CARD nstat(10)=1 /", kBad, 1, "NSTAT(10)"},
        ErrorCase{"SubscriptNegative", "&CARD NSTAT(-1)=1 /", kBad, 1, "NSTAT(-1)"},
        ErrorCase{"SubscriptHuge", "&CARD NSTAT(99999999999999999999)=1 /", kBad, 1,
                  "NSTAT(99999999999999999999)"},
        ErrorCase{"RangePastEnd", "&CARD NSTAT(2:10)=1 /", kBad, 1, "NSTAT(2:10)"},
        ErrorCase{"RangeBackwards", "&CARD NSTAT(4:2)=1 /", kBad, 1, "NSTAT(4:2)"},
        ErrorCase{"ScalarSubscriptTwo", "&CARD NEQ(2)=1 /", kBad, 1, "NEQ(2)"},
        ErrorCase{"SubscriptNotInteger", "&CARD NSTAT(a)=1 /", kBad, 1, "a)=1"},
        ErrorCase{"SubscriptNotClosed", "&CARD NSTAT(3=1 /", kBad, 1, "=1"},
        // Too many values.
        ErrorCase{"TenValues", "&CARD\nNSTAT = 1,2,3,4,5,6,7,8,9,10 /", kBad, 2, "10"},
        ErrorCase{"RepeatForScalar", "&CARD NEQ=2*3 /", kBad, 1, "2*3"},
        ErrorCase{"TwoValuesForScalar", "&CARD NEQ=1 2 /", kBad, 1, "2"},
        ErrorCase{"PastSubscriptRange", "&CARD NSTAT(2:4)=1,2,3,4 /", kBad, 1, "4"},
        ErrorCase{"PastLastElementFromSubscript", "&CARD NSTAT(9)=1,\n2 /", kBad, 2, "2"},
        ErrorCase{"RepeatPastEnd", "&CARD NSTAT=10*0 /", kBad, 1, "10*0"},
        ErrorCase{"HugeRepeat", "&CARD NSTAT=99999999999*5 /", kBad, 1, "99999999999*5"},
        ErrorCase{"NullRepeatPastEnd", "&CARD NSTAT=8*1,2* /", kBad, 1, "2*"},
        ErrorCase{"NullPastEnd", "&CARD NEQ=1,, /", kBad, 1, ","},
        // Values that are not 32-bit integer constants.
        ErrorCase{"ZeroRepeat", "&CARD NSTAT=0*1 /", kBad, 1, "0*1"},
        ErrorCase{"SignedRepeat", "&CARD NSTAT=+2*1 /", kBad, 1, "+2*1"},
        ErrorCase{"RealValue", "&CARD NEQ=2.7 /", kBad, 1, "2.7"},
        ErrorCase{"PointValue", "&CARD NEQ=.5 /", kBad, 1, ".5"},
        ErrorCase{"ExponentValue", "&CARD NEQ=1e3 /", kBad, 1, "1e3"},
        ErrorCase{"RepeatedRealValue", "&CARD NSTAT=2*1.5 /", kBad, 1, "2*1.5"},
        ErrorCase{"AboveInt32", "&CARD NEQ=2147483648 /", kBad, 1, "2147483648"},
        ErrorCase{"BelowInt32", "&CARD NEQ=-2147483649 /", kBad, 1, "-2147483649"},
        ErrorCase{"ManyDigits", "&CARD NEQ=99999999999999999999999 /", kBad, 1,
                  "99999999999999999999999"},
        ErrorCase{"SignAlone", "&CARD NEQ=- /", kBad, 1, "-"},
        ErrorCase{"QuotedString", "&CARD NEQ='3' /", kBad, 1, "'3'"},
        ErrorCase{"DoubleQuotedString", "&CARD NEQ=\"3\" /", kBad, 1, "\"3\""},
        ErrorCase{"UnterminatedString", "&CARD NEQ='3 /", kBad, 1, "'3 /"},
        // Characters out of place.
        ErrorCase{"MissingEquals", "&CARD NEQ 3 /", kBad, 1, "3"},
        ErrorCase{"NameWhereValueMustStand", "&CARD NEQ= NVS=1 /", kBad, 1, "NVS=1"},
        ErrorCase{"GroupEndWhereValueMustStand", "&CARD NEQ=/", kBad, 1, "/"},
        ErrorCase{"EqualsWhereNameMustStand", "&CARD =3 /", kBad, 1, "=3"},
        ErrorCase{"DigitWhereNameMustStand", "&CARD 3 /", kBad, 1, "3"},
        ErrorCase{"ParenthesisAfterValue", "&CARD NEQ=1 (2) /", kBad, 1, "(2)"},
        ErrorCase{"NulByteAsValue", std::string("&CARD NEQ=\0 /", 13), kBad, 1,
                  std::string(1, '\0')},
        ErrorCase{"NulByteInValue", std::string("&CARD NEQ=1\0 /", 14), kBad, 1,
                  std::string("1\0", 2)},
        ErrorCase{"HighByteWhereNameMustStand", "&CARD \xE9 /", kBad, 1, "\xE9"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(NamelistDiagnostic, NamesTheStreamTheRecordAndTheText) {
  Session session("&CARD\nNSTATS = 1 /");
  try {
    session.read();
    FAIL() << "no error";
  } catch (const FatalError& e) {
    // The diagnostic is built with the program name "tabvar" and must contain the stream and
    // record of the error and the quoted name.
    const std::string line = e.diagnostic("tabvar");
    EXPECT_NE(line.find("standard input, record 2"), std::string::npos) << line;
    EXPECT_NE(line.find("\"NSTATS\""), std::string::npos) << line;
  }
}

// ---------------------------------------------------------------------------
// Hostile input

TEST(NamelistRobustness, VeryLongRecords) {
  // A million blanks before the group start still lead to a normal read.
  Session blanks(std::string(1'000'000, ' ') + "&CARD NEQ=1 /");
  blanks.read();
  EXPECT_EQ(blanks.card.neq, 1);

  // A million-digit value must fail as a namelist error, and its quote is kept short.
  Session digits("&CARD NEQ=" + std::string(1'000'000, '7') + " /");
  try {
    digits.read();
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.kind(), Failure::namelist);
    EXPECT_LE(e.field().size(), 80U);  // the quote of a huge value stays short
  }
}

// Random records over the characters that matter to the syntax, plus
// control bytes and bytes above 127: every input either reads or ends in a
// FatalError of the namelist's two kinds, and never touches memory it does
// not own (which a sanitizer build checks).
TEST(NamelistRobustness, RandomInputNeverEscapesAsAnythingButAFatalError) {
  static constexpr std::string_view kAlphabet =
      "&$CARDNEQSTcardneqs =,/!*()?:'\"0123456789+-.\n\n\t\r_x\xE9\xFF";
  // The fixed seed makes each run try the same 5000 inputs.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size());  // size(): a NUL byte
  std::uniform_int_distribution<int> length(0, 60);
  for (int round = 0; round < 5000; ++round) {
    // Half the rounds begin with a group start, so the random text reaches the item parser rather
    // than only the search for a group.
    std::string input = round % 2 == 0 ? "&CARD " : "";
    for (int i = length(random); i > 0; --i) {
      const std::size_t k = pick(random);
      // uniform_int_distribution includes both bounds, so k can equal the alphabet's size. That
      // extra outcome appends a NUL byte.
      input += k < kAlphabet.size() ? kAlphabet[k] : '\0';
    }
    Session session(input);
    try {
      session.read();
    } catch (const FatalError& e) {
      // Any other kind of FatalError stops the loop at the first input that produces it. Input
      // that reads without error is accepted.
      ASSERT_TRUE(e.kind() == Failure::namelist || e.kind() == Failure::end_of_file) << e.what();
    }
  }
}

// ---------------------------------------------------------------------------
// Output

std::string echo(Card card) {
  StringSink sink;
  RecordWriter out(sink);
  // The temporary CardGroup lives until the end of this full expression, so its spans stay valid
  // throughout write_namelist.
  write_namelist(out, CardGroup(card).group());
  out.flush();
  return sink.bytes();
}

TEST(NamelistWrite, EchoOfTheControlCard) {
  Card card{.nbloc = 2,
            .nmatr = 1,
            .neq = 3,
            .ndt = 1,
            .nvs = 1,
            .nlist = 0,
            .nstat = {1, 1, 1, 1, 1, 1, 1, 1, 1}};
  // Each variable gets its own record. The name is padded to eight columns before "=", each lone
  // value is right-justified in twelve columns, every record except the last ends in a comma, and
  // nine equal values collapse to 9*1.
  EXPECT_EQ(echo(card), crlf_lines({" &CARD", " NBLOC   =           2,", " NMATR   =           1,",
                                    " NEQ     =           3,", " NDT     =           1,",
                                    " NVS     =           1,", " NLIST   =           0,",
                                    " NSTAT   = 9*1", " /"}));

  // The first and last 1s are written separately, while the seven zeros between them become the
  // run 7*0, which gets one blank and no padding.
  card.nstat = {1, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(echo(card), crlf_lines({" &CARD", " NBLOC   =           2,", " NMATR   =           1,",
                                    " NEQ     =           3,", " NDT     =           1,",
                                    " NVS     =           1,", " NLIST   =           0,",
                                    " NSTAT   =           1, 7*0,           1", " /"}));
}

struct WriteCase {
  const char* name;
  std::string_view variable;
  std::vector<std::int32_t> values;
  std::string_view line;  // the variable's record; being last it has no comma
};

void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

class NamelistWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(NamelistWriteTest, WritesOneRecordPerVariable) {
  WriteCase c = GetParam();
  // The value span refers to the local copy `c`, which lives until the end of the test.
  const NamelistVariable variable{c.variable, c.values};
  const NamelistGroup group{"G", std::span<const NamelistVariable>(&variable, 1)};
  StringSink sink;
  RecordWriter out(sink);
  write_namelist(out, group);
  out.flush();
  // The group's only variable is also its last, so its record carries no trailing comma between "
  // &G" and " /".
  EXPECT_EQ(sink.bytes(), crlf_lines({" &G", c.line, " /"}));
}

// A one-letter name takes eight columns before "=", and names of eight or nine letters both take
// sixteen. A lone value fills a 12-column field: "-2147483648" is 11 characters, so one blank
// precedes it. A run such as 2*2 is written after a single blank with no padding.
INSTANTIATE_TEST_SUITE_P(
    Namelist, NamelistWriteTest,
    ::testing::Values(
        WriteCase{"OneLetterName", "N", {5}, " N       =           5"},
        WriteCase{"EightLetterName", "ABCDEFGH", {5}, " ABCDEFGH        =           5"},
        WriteCase{"NineLetterName", "ABCDEFGHI", {5}, " ABCDEFGHI       =           5"},
        WriteCase{"SmallestScalar", "A", {-2147483647 - 1}, " A       = -2147483648"},
        WriteCase{"NoRuns", "A", {0, 1, 0}, " A       =           0,           1,           0"},
        WriteCase{"RunInTheMiddle", "A", {1, 2, 2, 3}, " A       =           1, 2*2,           3"},
        WriteCase{"WholeArrayOneRun", "A", {7, 7}, " A       = 2*7"},
        WriteCase{"RunsOfExtremes",
                  "A",
                  {-2147483647 - 1, -2147483647 - 1, 2147483647},
                  " A       = 2*-2147483648,  2147483647"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The values include both 32-bit extremes and runs of 3, -1 and 0, so the echo's run notation and
// widest fields must read back to the same Card.
TEST(NamelistWrite, ReadsBackWhatItWrites) {
  Card written{.nbloc = -5,
               .nmatr = 0,
               .neq = 2147483647,
               .ndt = -2147483647 - 1,
               .nvs = 1,
               .nlist = 12,
               .nstat = {3, 3, 0, -1, -1, -1, 9, 0, 0}};
  Session session(echo(written));
  session.read();
  EXPECT_EQ(session.card, written);
}

}  // namespace
}  // namespace record_io
