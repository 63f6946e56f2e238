// Control input: the card CARD, its echo, the name lists and the
// statistic labels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/record_writer.h"
#include "tabvar/input/control_input.h"
#include "tabvar/model/labels.h"
#include "tests/tabvar/input_test_helpers.h"

namespace {

using tabvar::RunTables;
using tabvar_test::reader;
using tabvar_test::sp;
using tabvar_test::text;

// The card spans two records, so the source stands at record 2 afterwards; nstat(2)=7,8 starts at
// the second of the nine NSTAT entries, so index 1 gets 7, index 2 gets 8, and the other seven
// stay 0.
TEST(TabvarInputControl, CardVariablesLandInTheirOwnFields) {
  auto in = reader(" &card nbloc=1 nmatr=2 neq=3 ndt=4\n nvs=1 nlist=6 nstat(2)=7,8 /\n",
                   "standard input");
  record_io::StringSink sink;
  record_io::RecordWriter out(sink);
  tabvar::ControlCard card;
  tabvar::read_control_card(*in, card, out);
  EXPECT_EQ(card.NBLOC, 1);
  EXPECT_EQ(card.NMATR, 2);
  EXPECT_EQ(card.NEQ, 3);
  EXPECT_EQ(card.NDT, 4);
  EXPECT_EQ(card.NVS, 1);
  EXPECT_EQ(card.NLIST, 6);
  EXPECT_EQ(card.NSTAT, (std::array<std::int32_t, 9>{0, 7, 8, 0, 0, 0, 0, 0, 0}));
  // A record number of 2 shows that read_control_card consumes the records up to the closing slash
  // of the group and no further.
  EXPECT_EQ(in->record_number(), 2);
}

TEST(TabvarInputControl, EchoListsTheVariablesInCardOrder) {
  tabvar::ControlCard card;
  card.NBLOC = 2;
  card.NMATR = 1;
  card.NEQ = 3;
  card.NDT = 1;
  card.NVS = 1;
  // All nine NSTAT values are equal, so the echo writes them as the repeat count 9*1 on one line,
  // while NLIST, never set, appears as 0.
  card.NSTAT.fill(1);
  record_io::StringSink sink;
  record_io::RecordWriter out(sink);
  tabvar::echo_control_card(out, card);
  // The sink is read only after flush; each echoed record ends in CRLF.
  out.flush();
  EXPECT_EQ(sink.bytes(),
            " &CARD\r\n"
            " NBLOC   =           2,\r\n"
            " NMATR   =           1,\r\n"
            " NEQ     =           3,\r\n"
            " NDT     =           1,\r\n"
            " NVS     =           1,\r\n"
            " NLIST   =           0,\r\n"
            " NSTAT   = 9*1\r\n"
            " /\r\n");
}

// NEQ=2 and NDT=1 make read_name_lists read three records: two XREF names, then one HNAME. Each
// name keeps columns 1-8 only, so "extra" and the trailing 9 are dropped and "Z" is padded with
// blanks. The fourth record is left unread.
TEST(TabvarInputControl, NamesComeFromPositionsOneToEightOfTheirOwnRecords) {
  auto tables = std::make_unique<RunTables>();
  tables->card.NEQ = 2;
  tables->card.NDT = 1;
  auto in = reader("AGE1    extra\nLONGNAME9\nZ\nnext\n", "standard input");
  tabvar::read_name_lists(*in, *tables);
  EXPECT_EQ(text(tables->XREF[0]), "AGE1    ");
  EXPECT_EQ(text(tables->XREF[1]), "LONGNAME");
  EXPECT_EQ(text(tables->HNAME[0]), "Z       ");
  ASSERT_TRUE(in->next_record());
  EXPECT_EQ(in->record(), "next");
}

TEST(TabvarInputControl, NegativeOrZeroCountsReadNoNames) {
  auto tables = std::make_unique<RunTables>();
  // With NDT negative and NEQ as constructed, no record is consumed, so "first" is still the next
  // record.
  tables->card.NDT = -2;
  auto in = reader("first\n", "standard input");
  tabvar::read_name_lists(*in, *tables);
  ASSERT_TRUE(in->next_record());
  EXPECT_EQ(in->record(), "first");
}

TEST(TabvarInputControl, FrenchStatisticLabels) {
  const auto& labels = tabvar::statistic_labels(tabvar::Language::french, false);
  const std::string expected[] = {
      "Coefficient BETA" + sp(19),
      "D\xE9"
      "riv\xE9"
      "e de Y (valeur calcul\xE9"
      "e)" +
          sp(5),
      "D\xE9"
      "riv\xE9"
      "e de E(Y)" +
          sp(20),
      "\xC9"
      "lasticit\xE9 de Y (valeur calcul\xE9"
      "e)" +
          sp(2),
      "\xC9"
      "lasticit\xE9 de E(Y)" +
          sp(17),
      "Corr\xE9"
      "lation (Y,X_k) unit\xE9s origin." +
          sp(1),
      "Corr\xE9"
      "lation (Y,X_k) transf. Box-Cox",
      "Taux Marg. de Subst.(d X_ref/d X_k)",
      "Stat. t conditionnelle pour BETA" + sp(3),
  };
  // Each expected row is first checked to be 35 characters, so a miscounted sp() fails on that
  // row's size rather than as a label mismatch.
  for (int s = 0; s < tabvar::kStatistics; ++s) {
    ASSERT_EQ(expected[s].size(), 35u) << "row " << s + 1;
    // A label may be shorter than 35 characters; padding it with 35 minus its size lets it match
    // the blank-filled expected row.
    EXPECT_EQ(std::string(labels[s]) + sp(35 - static_cast<int>(labels[s].size())), expected[s])
        << "row " << s + 1;
  }
}

TEST(TabvarInputControl, EnglishStatisticLabels) {
  // Same check as the French table, with the same second argument and only the language changed.
  const auto& labels = tabvar::statistic_labels(tabvar::Language::english, false);
  const std::string expected[] = {
      "BETA coefficient" + sp(19),
      "Derivative of Y (sample value)" + sp(5),
      "Derivative of E(Y)" + sp(17),
      "Elasticity of Y (sample value)" + sp(5),
      "Elasticity of E(Y)" + sp(17),
      "Correlation (Y,X_k) original units" + sp(1),
      "Correlation (Y,X_k) Box-Cox transf.",
      "Marg. Rate of Subst.(d X_ref/d X_k)",
      "Conditional t-statistic for BETA" + sp(3),
  };
  for (int s = 0; s < tabvar::kStatistics; ++s) {
    ASSERT_EQ(expected[s].size(), 35u) << "row " << s + 1;
    EXPECT_EQ(std::string(labels[s]) + sp(35 - static_cast<int>(labels[s].size())), expected[s])
        << "row " << s + 1;
  }
}

}  // namespace
