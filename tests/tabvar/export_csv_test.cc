// CSV and SCSV of models built by hand: header, the variants' header rows,
// one record per row, the values at full precision, fixed cells apart,
// quoting, decimal commas, UTF-8.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using tabvar_export_test::listing_model;
using tabvar_export_test::tiny_model;
using tabvar_export_test::tiny_model_without_variants;

TEST(ExportCsv, TinyModelOneRecordPerRow) {
  // The variants' four header rows, then one record per row. t_statistic's
  // label holds a double quote and a comma: quoted, its quotes doubled; e9
  // becomes c3 a9. SPATIAL's LAMBDA(Y) against 0 is held fixed: its cell
  // empty, its column (2) in the last field.
  const std::string expected =
      "part,block,variable,key,label,BASE,SPATIAL,fixed\r\n"
      "0,,,model_type,Model type,R-4.6,R-4.6,\r\n"
      "0,,,version,Version number of the variant,1,2,\r\n"
      "0,,,dependent_variable,Dependent variable in the variant,LOGY,Y,\r\n"
      "0,,,reference_variable,Reference variable X_ref for M.R.S.,LINC,LINC,\r\n"
      "1,INCOME,LINC,beta,BETA coefficient,123.4,,\r\n"
      "1,INCOME,LINC,t_statistic,\"t \"\"d\xC3\xA9"
      "f\"\", a;b 50% $_#{}~^\\|<>*&\",NaN,-Infinity,\r\n"
      "1,INCOME,LINC,lambda_x_group,,1,12,\r\n"
      "2,box_cox,,lambda_y,LAMBDA(Y),0.25,1,\r\n"
      "2,box_cox,,lambda_y_t_against_zero,,2,,2\r\n"
      "2,box_cox,,lambda_y_t_against_one,,-7.5,,\r\n"
      "3,general,,observations,Sample     - Number of observations,100,120,\r\n";
  EXPECT_EQ(expected, render_csv(tiny_model(), ','));
}

TEST(ExportCsv, ScsvHasSemicolonsAndDecimalCommasInValuesOnly) {
  // The label keeps its comma; it is quoted for its double quotes and
  // its semicolon. The model type is a text and keeps its point.
  const std::string expected =
      "part;block;variable;key;label;BASE;SPATIAL;fixed\r\n"
      "0;;;model_type;Model type;R-4.6;R-4.6;\r\n"
      "0;;;version;Version number of the variant;1;2;\r\n"
      "0;;;dependent_variable;Dependent variable in the variant;LOGY;Y;\r\n"
      "0;;;reference_variable;Reference variable X_ref for M.R.S.;LINC;LINC;\r\n"
      "1;INCOME;LINC;beta;BETA coefficient;123,4;;\r\n"
      "1;INCOME;LINC;t_statistic;\"t \"\"d\xC3\xA9"
      "f\"\", a;b 50% $_#{}~^\\|<>*&\";NaN;-Infinity;\r\n"
      "1;INCOME;LINC;lambda_x_group;;1;12;\r\n"
      "2;box_cox;;lambda_y;LAMBDA(Y);0,25;1;\r\n"
      "2;box_cox;;lambda_y_t_against_zero;;2;;2\r\n"
      "2;box_cox;;lambda_y_t_against_one;;-7,5;;\r\n"
      "3;general;;observations;Sample     - Number of observations;100;120;\r\n";
  EXPECT_EQ(expected, render_csv(tiny_model(), ';'));
}

TEST(ExportCsv, HeaderRowsInTheReportLanguageWhateverTheReferenceRow) {
  ReportModel model = tiny_model();
  model.language = Language::french;
  model.reference_row = false;  // the text report leaves X_ref out; the CSV keeps it
  model.variants[0].model_type = " A;B.1  ";
  model.variants[1].dependent = "  \xC9T\xC9";
  const std::string expected_csv =
      "part,block,variable,key,label,BASE,SPATIAL,fixed\r\n"
      "0,,,model_type,Type de mod\xC3\xA8le,A;B.1,R-4.6,\r\n"
      "0,,,version,Num\xC3\xA9ro de version de la variante,1,2,\r\n"
      "0,,,dependent_variable,Variable d\xC3\xA9pendante dans la variante,LOGY,\xC3\x89T\xC3\x89,"
      "\r\n"
      "0,,,reference_variable,Variable de r\xC3\xA9"
      "f\xC3\xA9rence X_ref pour T.M.S.,LINC,LINC,\r\n"
      "1,";
  const std::string csv = render_csv(model, ',');
  EXPECT_EQ(expected_csv, csv.substr(0, expected_csv.size()));
  // SCSV quotes the model type for its semicolon and keeps its point.
  const std::string scsv = render_csv(model, ';');
  EXPECT_NE(std::string::npos,
            scsv.find("\r\n0;;;model_type;Type de mod\xC3\xA8le;\"A;B.1\";R-4.6;\r\n"));
}

TEST(ExportCsv, FixedColumnsListedInOrder) {
  ReportModel model = tiny_model();
  model.parts[1].blocks[0].variables[0].rows[1].cells[0] = ModelCell::held_fixed();
  EXPECT_NE(std::string::npos,
            render_csv(model, ',').find("\r\n2,box_cox,,lambda_y_t_against_zero,,,,1 2\r\n"));
}

TEST(ExportCsv, PartsLeftOutAreSkipped) {
  // The writer itself skips a part left out, its blocks present or not.
  ReportModel model = tiny_model();
  model.parts[1].included = false;
  const std::string csv = render_csv(model, ',');
  EXPECT_EQ(std::string::npos, csv.find("\r\n2,"));
  EXPECT_NE(std::string::npos, csv.find("\r\n0,,,reference_variable,"));
  EXPECT_NE(std::string::npos, csv.find("\r\n1,INCOME,LINC,lambda_x_group,,1,12,\r\n3,general,"));
}

TEST(ExportCsv, NoVariantsLeavesTheRowsWithoutValueColumns) {
  const std::string csv = render_csv(tiny_model_without_variants(), ',');
  const std::string start =
      "part,block,variable,key,label,fixed\r\n"
      "0,,,model_type,Model type,\r\n";
  EXPECT_EQ(start, csv.substr(0, start.size()));
  EXPECT_NE(std::string::npos, csv.find("\r\n1,INCOME,LINC,beta,BETA coefficient,\r\n"));
  const std::string end = "3,general,,observations,Sample     - Number of observations,\r\n";
  ASSERT_GE(csv.size(), end.size());
  EXPECT_EQ(end, csv.substr(csv.size() - end.size()));
}

// The label field of the beta row, with either separator.
struct LabelCase {
  std::string label;
  std::string comma_field;
  std::string semicolon_field;
};

TEST(ExportCsv, LabelsQuotedOnlyWhenTheyMustBe) {
  const std::vector<LabelCase> cases = {
      {"a,b", "\"a,b\"", "a,b"},
      {"a;b", "a;b", "\"a;b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {" padded ", " padded ", " padded "},
      // Control bytes, CR and LF among them, are U+FFFD in every text.
      {"a\nb\rc",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"
       "c"},
      {"\xC9t\xE9 1.5", "\xC3\x89t\xC3\xA9 1.5", "\xC3\x89t\xC3\xA9 1.5"},
  };
  for (const LabelCase& c : cases) {
    ReportModel model = tiny_model();
    model.parts[0].blocks[0].variables[0].rows[0].label = c.label;
    const std::string prefix = "1,INCOME,LINC,beta,";
    const std::string comma = render_csv(model, ',');
    EXPECT_NE(std::string::npos, comma.find("\r\n" + prefix + c.comma_field + ",123.4,,\r\n"))
        << c.label;
    const std::string semicolon = render_csv(model, ';');
    EXPECT_NE(std::string::npos,
              semicolon.find("\r\n1;INCOME;LINC;beta;" + c.semicolon_field + ";123,4;;\r\n"))
        << c.label;
  }
}

// The first value of the beta row, and its fixed field.
struct ValueCase {
  ModelCell cell;
  Language language;
  std::string comma_value;
  std::string semicolon_value;
  std::string fixed;
};

TEST(ExportCsv, ValuesAtFullPrecision) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::vector<ValueCase> cases = {
      {ModelCell::of_number(0.1), Language::english, "0.1", "0,1", ""},
      {ModelCell::of_number(-2.0), Language::english, "-2", "-2", ""},
      {ModelCell::of_number(1.0 / 3.0), Language::english, "0.3333333333333333",
       "0,3333333333333333", ""},
      {ModelCell::of_number(1.5e-7), Language::english, "1.5e-07", "1,5e-07", ""},
      {ModelCell::of_number(1e300), Language::english, "1e+300", "1e+300", ""},
      {ModelCell::of_number(infinity), Language::english, "Infinity", "Infinity", ""},
      {ModelCell::of_count(-1234), Language::english, "-1234", "-1234", ""},
      // Held fixed: no word in a value column, whatever the language.
      {ModelCell::held_fixed(), Language::english, "", "", "1"},
      {ModelCell::held_fixed(), Language::french, "", "", "1"},
      {ModelCell{}, Language::english, "", "", ""},
  };
  for (const ValueCase& c : cases) {
    ReportModel model = tiny_model();
    model.language = c.language;
    model.parts[0].blocks[0].variables[0].rows[0].cells[0] = c.cell;
    EXPECT_NE(std::string::npos, render_csv(model, ',')
                                     .find("\r\n1,INCOME,LINC,beta,BETA coefficient," +
                                           c.comma_value + ",," + c.fixed + "\r\n"))
        << c.comma_value;
    EXPECT_NE(std::string::npos, render_csv(model, ';')
                                     .find("\r\n1;INCOME;LINC;beta;BETA coefficient;" +
                                           c.semicolon_value + ";;" + c.fixed + "\r\n"))
        << c.semicolon_value;
  }
}

TEST(ExportCsv, VariantColumnsNamedByBareNames) {
  ReportModel model = tiny_model();
  model.variants[0].name = "  A,B    ";
  model.variants[1].name = "         ";
  const std::string csv = render_csv(model, ',');
  EXPECT_EQ("part,block,variable,key,label,\"A,B\",,fixed", csv.substr(0, csv.find("\r\n")));
}

TEST(ExportCsv, ListOnlyRunListsBlocksCategoriesAndMatrices) {
  const std::string expected =
      "record,block,block_name,block_description,type,name,description\r\n"
      "block,1,SIZE,Taille du logement,,,\r\n"
      "category,1,SIZE,Taille du logement,1,SURF,Superficie (m\xC2\xB2)\r\n"
      "category,1,SIZE,Taille du logement,2,GARDEN,\"Jardin; \"\"potager\"\"\"\r\n"
      "block,2,EMPTY,Bloc vide,,,\r\n"
      "matrix,,,,,WCONT,Contigu\xC3\xAFt\xC3\xA9\r\n";
  EXPECT_EQ(expected, render_csv(listing_model(), ','));
}

TEST(ExportCsv, ListOnlyRunAsScsv) {
  const std::string expected =
      "record;block;block_name;block_description;type;name;description\r\n"
      "block;1;SIZE;Taille du logement;;;\r\n"
      "category;1;SIZE;Taille du logement;1;SURF;Superficie (m\xC2\xB2)\r\n"
      "category;1;SIZE;Taille du logement;2;GARDEN;\"Jardin; \"\"potager\"\"\"\r\n"
      "block;2;EMPTY;Bloc vide;;;\r\n"
      "matrix;;;;;WCONT;Contigu\xC3\xAFt\xC3\xA9\r\n";
  EXPECT_EQ(expected, render_csv(listing_model(), ';'));
}

// --title and --note: part-0 records after the values, the text in the
// label (quoted for its comma, its e9 in UTF-8), every other field empty
// (two variants and the fixed column); each only when given. A list-only
// run: a first title record and a last note record, the text in
// description.
TEST(ExportCsv, TitleAndNoteRecords) {
  struct Case {
    std::string title;
    std::string note;
    std::string after_values;
  };
  const std::string last_value =
      "3,general,,observations,Sample     - Number of observations,100,120,\r\n";
  const std::vector<Case> cases = {
      {"Prices, 2024", "", "0,,,title,\"Prices, 2024\",,,\r\n"},
      {"",
       "Source: d\xE9"
       "cembre",
       "0,,,note,Source: d\xC3\xA9"
       "cembre,,,\r\n"},
      {"T", "N", "0,,,title,T,,,\r\n0,,,note,N,,,\r\n"},
  };
  for (const Case& c : cases) {
    ExportOptions options;
    options.table.title = c.title;
    options.table.note = c.note;
    const std::string csv = render_csv(tiny_model(), ',', options);
    const std::size_t at = csv.find(last_value);
    ASSERT_NE(std::string::npos, at) << c.after_values;
    EXPECT_EQ(c.after_values, csv.substr(at + last_value.size())) << c.after_values;
    // The values still start at the sixth record.
    EXPECT_EQ(0u, csv.find(render_csv(tiny_model(), ',')));
  }
  ExportOptions options;
  options.table.title = "Blocks";
  options.table.note = "Note; two";
  const std::string scsv = render_csv(listing_model(), ';', options);
  EXPECT_EQ(0u, scsv.find("record;block;block_name;block_description;type;name;description\r\n"
                          "title;;;;;;Blocks\r\nblock;1;SIZE;"));
  const std::string end =
      "matrix;;;;;WCONT;Contigu\xC3\xAFt\xC3\xA9\r\nnote;;;;;;\"Note; two\"\r\n";
  ASSERT_GE(scsv.size(), end.size());
  EXPECT_EQ(end, scsv.substr(scsv.size() - end.size()));
}

}  // namespace
}  // namespace tabvar
