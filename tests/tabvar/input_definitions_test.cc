// The definitions loader: the tables it fills, its echo, and its lookups.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/record_writer.h"
#include "tabvar/input/definitions_loader.h"
#include "tabvar/input/run_tables.h"
#include "tests/tabvar/input_test_helpers.h"

namespace {

using tabvar::Definitions;
using tabvar::RunTables;
using tabvar_test::fixture;
using tabvar_test::name;
using tabvar_test::reader;
using tabvar_test::sp;
using tabvar_test::text;

// Loads `file_bytes` with the card set by `prepare`; returns the echo.
struct Loaded {
  // The source is kept after loading so a test can read the records that load_definitions left
  // unread.
  std::unique_ptr<RunTables> tables = std::make_unique<RunTables>();
  std::unique_ptr<record_io::RecordSource> file;
  std::string echo;
};

// prepare runs before load_definitions, so the card and names it sets are what the loader sees.
// The stream name given here is the one a FatalError reports. The echo is taken only after flush.
template <typename Prepare>
Loaded load(std::string file_bytes, Prepare prepare) {
  Loaded loaded;
  prepare(*loaded.tables);
  loaded.file = reader(std::move(file_bytes), "file \"defs\"");
  record_io::StringSink sink;
  record_io::RecordWriter out(sink);
  tabvar::load_definitions(*loaded.file, *loaded.tables, out);
  out.flush();
  loaded.echo = sink.bytes();
  return loaded;
}

// Two blocks and two matrices are read, and two heteroskedasticity names are set, one of which
// (NOMATCH) matches no category. nvs selects the description column: 0 reads the French one, 1 the
// English one.
void fixture_card(RunTables& t, int nvs) {
  t.card.NVS = nvs;
  t.card.NBLOC = 2;
  t.card.NMATR = 2;
  t.card.NDT = 2;
  t.HNAME[0] = name("LOGINC");
  t.HNAME[1] = name("NOMATCH");
}

TEST(TabvarInputDefinitions, FrenchColumnFillsEveryTable) {
  const Loaded loaded = load(fixture("definitions.txt"), [](RunTables& t) { fixture_card(t, 0); });
  const Definitions& d = loaded.tables->definitions;
  // With NLIST left at 0, loading writes no echo at all.
  EXPECT_EQ(loaded.echo, "") << "NLIST 0 echoes nothing";
  ASSERT_EQ(d.NCAT, 3);
  EXPECT_EQ(text(d.CATNAME[0]), "AGE1    ");
  EXPECT_EQ(text(d.CATNAME[1]), "AGE2    ");
  EXPECT_EQ(text(d.CATNAME[2]), "LOGINC  ");
  EXPECT_EQ(d.CATTYPE[0], 0);
  EXPECT_EQ(d.CATTYPE[1], 3);
  EXPECT_EQ(d.CATTYPE[2], 2);
  EXPECT_EQ(text(d.MATNAME[0]), "WCONT   ");
  EXPECT_EQ(text(d.MATNAME[1]), "WDIST   ");
  EXPECT_EQ(text(d.MATDESC[0]), "Contigu\xEFt\xE9" + sp(25));
  EXPECT_EQ(text(d.MATDESC[1]), "Distance inverse" + sp(19));
  EXPECT_EQ(text(d.HDESC[0]), "Logarithme du revenu" + sp(15));
  // A heteroskedasticity name that matches no category: blanks, no NULs.
  EXPECT_EQ(text(d.HDESC[1]), sp(35));

  // The file stays open right after the last matrix record.
  ASSERT_TRUE(loaded.file->next_record());
  // The loader stops right after the last matrix record, so the next record is still available to
  // the caller.
  EXPECT_EQ(loaded.file->record(), "this record is never read");
}

TEST(TabvarInputDefinitions, EnglishColumnSkipsTheFrenchOne) {
  const Loaded loaded = load(fixture("definitions.txt"), [](RunTables& t) { fixture_card(t, 1); });
  const Definitions& d = loaded.tables->definitions;
  ASSERT_EQ(d.NCAT, 3);
  EXPECT_EQ(text(d.MATDESC[0]), "Contiguity" + sp(25));
  EXPECT_EQ(text(d.MATDESC[1]), "Inverse distance" + sp(19));
  // The line ends inside the English column: the rest reads as blanks.
  EXPECT_EQ(text(d.HDESC[0]), "Log of income" + sp(22));
  // NOMATCH matches no category, so it gets 35 blanks in English too.
  EXPECT_EQ(text(d.HDESC[1]), sp(35));
}

// Block 1 has no category; block 2 holds AGE twice, a name with a leading
// blank and a lower-case one.
const std::string kTrickyBlocks =
    " 1EMPTY   Vide\n"
    "\n"
    " 1DUP     Doublons\n"
    " 0AGE     premier\n"
    " 2 AGE    avec un blanc devant\n"
    " 0age     minuscules\n"
    " 3AGE     second\n"
    " 7        the type and description of an end record are ignored\n"
    "--\n";

// The blank record ends the empty block 1, so the four categories come from block 2 (AGE, " AGE",
// age, AGE). Lookups compare all eight characters exactly, including case and a leading blank, and
// return the first match, so "AGE" is 0, not 3. HDESC takes the last matching record, so AGE gets
// "second".
TEST(TabvarInputDefinitions, NamesAreExactAndTheLastMatchingDescriptionWins) {
  const Loaded loaded = load(kTrickyBlocks, [](RunTables& t) {
    t.card.NBLOC = 2;
    t.card.NDT = 3;
    t.HNAME[0] = name("AGE");
    t.HNAME[1] = name(" AGE");
    t.HNAME[2] = name("EMPTY");  // a block name is no category
  });
  const Definitions& d = loaded.tables->definitions;
  ASSERT_EQ(d.NCAT, 4);
  // The second AGE record still becomes its own category with its own type.
  EXPECT_EQ(d.CATTYPE[3], 3);
  EXPECT_EQ(tabvar::find_category(d, name("AGE")), 0);
  EXPECT_EQ(tabvar::find_category(d, name(" AGE")), 1);
  EXPECT_EQ(tabvar::find_category(d, name("age")), 2);
  EXPECT_EQ(tabvar::find_category(d, name("AGE1")), std::nullopt);
  EXPECT_EQ(tabvar::find_category(d, name("EMPTY")), std::nullopt);
  EXPECT_EQ(tabvar::find_category(d, name("")), std::nullopt);
  EXPECT_EQ(text(d.HDESC[0]), "second" + sp(29));
  EXPECT_EQ(text(d.HDESC[1]), "avec un blanc devant" + sp(15));
  EXPECT_EQ(text(d.HDESC[2]), sp(35));
}

// With NLIST 3, each block is echoed with its position number and its name and description, even
// block 1, which holds no category. Each category line gives its type, then its description padded
// to 35 plus five blanks, then its name.
TEST(TabvarInputDefinitions, EchoNumbersBlocksByPositionAndShowsEmptyBlocks) {
  const Loaded loaded = load(kTrickyBlocks, [](RunTables& t) {
    t.card.NBLOC = 2;
    t.card.NLIST = 3;
  });
  EXPECT_EQ(loaded.echo,
            "\r\n\r\n    1     EMPTY" + sp(8) + "Vide" + sp(31) + "\r\n" + "\r\n\r\n    2     DUP" +
                sp(10) + "Doublons" + sp(27) + "\r\n" + "\r\n" + sp(14) + "0" + sp(5) + "premier" +
                sp(28 + 5) + "AGE     \r\n" + "\r\n" + sp(14) + "2" + sp(5) +
                "avec un blanc devant" + sp(15 + 5) + " AGE    \r\n" + "\r\n" + sp(14) + "0" +
                sp(5) + "minuscules" + sp(25 + 5) + "age     \r\n" + "\r\n" + sp(14) + "3" + sp(5) +
                "second" + sp(29 + 5) + "AGE     \r\n");
}

// Only the first n names are searched, and the first match wins. An n of 0 or less finds nothing.
TEST(TabvarInputDefinitions, MatrixLookupFindsTheFirstOfTheCountedMatrices) {
  Definitions d;
  d.MATNAME[0] = name("W1");
  d.MATNAME[1] = name("W2");
  d.MATNAME[2] = name("W1");
  EXPECT_EQ(tabvar::find_matrix(d, 3, name("W1")), 0);
  EXPECT_EQ(tabvar::find_matrix(d, 3, name("W2")), 1);
  EXPECT_EQ(tabvar::find_matrix(d, 1, name("W2")), std::nullopt);
  EXPECT_EQ(tabvar::find_matrix(d, 0, name("W1")), std::nullopt);
  EXPECT_EQ(tabvar::find_matrix(d, -4, name("W1")), std::nullopt);
}

// The separator record is read whatever NBLOC is. After it the file may end, but an empty file is
// a fatal end-of-file error naming the stream.
TEST(TabvarInputDefinitions, SeparatorIsAlwaysReadAndMayEndTheFile) {
  const Loaded loaded = load("--\n", [](RunTables&) {});
  EXPECT_EQ(loaded.tables->definitions.NCAT, 0);
  EXPECT_FALSE(loaded.file->next_record());

  try {
    load("", [](RunTables& t) { t.card.NBLOC = -2; });
    FAIL() << "an empty file has no separator record";
  } catch (const record_io::FatalError& error) {
    EXPECT_EQ(error.kind(), record_io::Failure::end_of_file);
    EXPECT_EQ(error.stream(), "file \"defs\"");
  }
}

TEST(TabvarInputDefinitions, TableOf350CategoriesFillsUpAndTheNextIsRefused) {
  std::string file = "17BIG\n";
  // The header is record 1, and K1001 through K1350 are records 2-351, so CATNAME[349] is K1350.
  for (int k = 1; k <= 350; ++k) file += " 1K" + std::to_string(1000 + k) + "\n";
  const Loaded full = load(file + "\n--\n", [](RunTables& t) { t.card.NBLOC = 1; });
  EXPECT_EQ(full.tables->definitions.NCAT, 350);
  EXPECT_EQ(text(full.tables->definitions.CATNAME[349]), "K1350   ");

  try {
    // The 351st category is record 352, which is where the limit error is reported.
    load(file + " 1K1351\n\n--\n", [](RunTables& t) { t.card.NBLOC = 1; });
    FAIL() << "351 categories do not fit";
  } catch (const record_io::FatalError& error) {
    EXPECT_EQ(error.kind(), record_io::Failure::limit);
    EXPECT_EQ(error.record(), 352);
    EXPECT_EQ(error.detail(), "more than 350 category records");
  }
}

}  // namespace
