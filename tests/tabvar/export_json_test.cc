// JSON of models built by hand: the documented structure and key order,
// values that read back to the same doubles, null, "fixed", non-finite
// values as strings, UTF-8 texts.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using Json = nlohmann::ordered_json;
using tabvar_export_test::listing_model;
using tabvar_export_test::tiny_model;
using tabvar_export_test::tiny_model_without_variants;

// Builds one row object in the key order key, label, layout, values; ordered_json keeps insertion
// order, so comparing dumps also checks that order.
Json row(const char* key, const std::string& label, const char* layout, Json values) {
  return {{"key", key}, {"label", label}, {"layout", layout}, {"values", std::move(values)}};
}

// The tiny model, written out from its description in export_test_models.h.
Json tiny_document() {
  // The first variant; "observations" is an integer, so it must come out as 100 and not 100.0.
  const Json base = {{"column", 1},
                     {"name", "BASE"},
                     {"version", 1},
                     {"model_type", "R-4.6"},
                     {"dependent_variable", "LOGY"},
                     {"reference_variable", "LINC"},
                     {"observations", 100},
                     {"status", "loaded"}};
  const Json spatial = {
      {"column", 2},           {"name", "SPATIAL"},         {"version", 2},
      {"model_type", "R-4.6"}, {"dependent_variable", "Y"}, {"reference_variable", "LINC"},
      {"observations", 120},   {"status", "loaded"}};
  // A label full of quotes, a UTF-8 e acute, a backslash and characters special to other formats;
  // the expected text comes from dump(), so the writer must escape it the same way: the quotes and
  // backslash escaped, the UTF-8 bytes passed through.
  const std::string special =
      "t \"d\xC3\xA9"
      "f\", a;b 50% $_#{}~^\\|<>*&";
  // One value per variant column: null for an empty cell, non-finite numbers as strings, and the
  // integer counts 1 and 12 in lambda_x_group; "t_statistics" repeats the values of the t row.
  const Json linc = {
      {"name", "LINC"},
      {"description", "Log of income"},
      {"heading", "description_and_name"},
      {"type", 3},
      {"rows", Json::array({row("beta", "BETA coefficient", "D10.2", {123.4, nullptr}),
                            row("t_statistic", special, "(F7.2)", {"NaN", "-Infinity"}),
                            row("lambda_x_group", "", "LAM", {1, 12})})},
      {"t_statistics", {"NaN", "-Infinity"}}};
  // An unnamed variable with heading "none"; the second column of the t-against-zero row is
  // "fixed", a parameter held fixed, not a number.
  const Json lambda_y = {
      {"name", ""},
      {"description", ""},
      {"heading", "none"},
      {"type", 0},
      {"rows", Json::array({row("lambda_y", "LAMBDA(Y)", "F10.3", {0.25, 1.0}),
                            row("lambda_y_t_against_zero", "", "(F7.2)", {2.0, "fixed"}),
                            row("lambda_y_t_against_one", "", "[F7.2]", {-7.5, nullptr})})},
      {"t_statistics", Json::array()}};
  // The observations row repeats each variant's count; its label keeps its run of spaces as
  // loaded.
  const Json general = {
      {"name", ""},
      {"description", ""},
      {"heading", "none"},
      {"type", 0},
      {"rows", Json::array({row("observations", "Sample     - Number of observations", "I10",
                                {100, 120})})},
      {"t_statistics", Json::array()}};
  // Each block of the tiny model holds exactly one variable, so the lambda wraps it in a
  // one-element array.
  const auto block = [](const char* key, const char* heading, const char* name, const char* title,
                        const Json& variable) {
    return Json{{"key", key},
                {"heading", heading},
                {"name", name},
                {"title", title},
                {"variables", Json::array({variable})}};
  };
  // Each part likewise holds a single block, numbered 1 to 3 in order.
  const auto part = [](int number, const char* title, const Json& only_block) {
    return Json{{"part", number}, {"title", title}, {"blocks", Json::array({only_block})}};
  };
  // No "title" or "notes" key here: both appear only when given, as the last test checks.
  return {{"format", "tabvar-comparison"},
          {"format_version", 1},
          {"table", "full"},
          {"language", "en"},
          {"list_only", false},
          {"variants", {base, spatial}},
          {"parts",
           {part(1, "PART I. Presented statistics",
                 block("INCOME", "variable", "INCOME", "Household income", linc)),
            part(2, "PART II. Parameters",
                 block("box_cox", "underlined", "", "Box-Cox Transformations", lambda_y)),
            part(3, "PART III. General statistics", block("general", "none", "", "", general))}}};
}

TEST(ExportJson, TinyModelDocument) {
  const std::string json = render_json(tiny_model());
  // One compact line, keys in the documented order.
  EXPECT_EQ(tiny_document().dump() + "\n", json);
  // find returns the first newline; it being the last character shows the whole document is on one
  // line.
  EXPECT_EQ(json.find('\n'), json.size() - 1);
  // Counts are integers, loaded values numbers with a fraction or exponent.
  EXPECT_NE(std::string::npos, json.find("\"observations\":100,"));
  // 123.4 is written in its shortest form that reads back, and the missing second column is null.
  EXPECT_NE(std::string::npos, json.find("\"values\":[123.4,null]"));
}

TEST(ExportJson, NoVariantsGivesEmptyArrays) {
  const Json document = Json::parse(render_json(tiny_model_without_variants()));
  // With no variants there are no columns, so "variants" is empty.
  EXPECT_EQ(Json::array(), document["variants"]);
  const Json& beta = document["parts"][0]["blocks"][0]["variables"][0]["rows"][0];
  EXPECT_EQ("beta", beta["key"]);
  // Rows are still listed, but "values" holds one entry per variant and so is empty.
  EXPECT_EQ(Json::array(), beta["values"]);
}

TEST(ExportJson, ValuesReadBackToTheSameDoubles) {
  // Values hard to round-trip: 1/3 needs 17 significant digits, 5e-324 is the smallest subnormal,
  // 1.7e308 is near the largest double, and -0.0 must keep its sign.
  const std::vector<double> values = {0.1,     1.0 / 3.0, -2.5e-300,    5e-324,
                                      1.7e308, -0.0,      123456789.125};
  for (const double value : values) {
    ReportModel model = tiny_model();
    model.parts[0].blocks[0].variables[0].rows[0].cells[0] = ModelCell::of_number(value);
    const Json document = Json::parse(render_json(model));
    const Json& read = document["parts"][0]["blocks"][0]["variables"][0]["rows"][0]["values"][0];
    // A float even for -0.0 or a whole number shows the writer keeps a fraction or exponent, so a
    // reader never takes it for a count.
    ASSERT_TRUE(read.is_number_float()) << value;
    EXPECT_EQ(value, read.get<double>());
    // EXPECT_EQ holds for 0.0 == -0.0, so only signbit catches a lost minus sign.
    EXPECT_EQ(std::signbit(value), std::signbit(read.get<double>()));
  }
}

struct CellCase {
  ModelCell cell;
  Json value;
};

TEST(ExportJson, CellKinds) {
  const double infinity = std::numeric_limits<double>::infinity();
  // One case per cell kind: empty to null, a count to an integer, held fixed to "fixed", NaN and
  // the infinities to strings.
  const std::vector<CellCase> cases = {
      {ModelCell{}, nullptr},
      {ModelCell::of_count(-7), -7},
      {ModelCell::held_fixed(), "fixed"},
      {ModelCell::of_number(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {ModelCell::of_number(infinity), "Infinity"},
      {ModelCell::of_number(-infinity), "-Infinity"},
  };
  for (const CellCase& c : cases) {
    ReportModel model = tiny_model();
    model.language = Language::french;  // "fixed" whatever the language
    // parts[1] row 1 is lambda_y_t_against_zero; its first column replaces the 2.0 of the tiny
    // model.
    model.parts[1].blocks[0].variables[0].rows[1].cells[0] = c.cell;
    const Json document = Json::parse(render_json(model));
    const Json& read = document["parts"][1]["blocks"][0]["variables"][0]["rows"][1]["values"][0];
    EXPECT_EQ(c.value, read) << c.value.dump();
    // nlohmann compares an integer and a float by value, so -7 and -7.0 would pass EXPECT_EQ; the
    // type check keeps the count an integer.
    EXPECT_EQ(c.value.type(), read.type()) << c.value.dump();
  }
}

TEST(ExportJson, ControlBytesEscapedLatin1AsUtf8) {
  ReportModel model = tiny_model();
  // A control byte followed by two Latin-1 bytes that are not valid UTF-8 as they stand.
  model.parts[0].blocks[0].variables[0].rows[0].label =
      "a\x01"
      "b\x85\xE9";
  const std::string json = render_json(model);
  EXPECT_NE(std::string::npos, json.find("\"label\":\"a\\u0001b\xC2\x85\xC3\xA9\","));
}

TEST(ExportJson, ListOnlyRunHasTheDefinitions) {
  const std::string expected =
      "{\n"
      "  \"format\": \"tabvar-comparison\",\n"
      "  \"format_version\": 1,\n"
      "  \"table\": \"full\",\n"
      "  \"language\": \"fr\",\n"
      "  \"list_only\": true,\n"
      "  \"variants\": [],\n"
      "  \"parts\": [],\n"
      "  \"definitions\": {\n"
      "    \"blocks\": [\n"
      "      {\n"
      "        \"position\": 1,\n"
      "        \"name\": \"SIZE\",\n"
      "        \"description\": \"Taille du logement\",\n"
      "        \"categories\": [\n"
      "          {\n"
      "            \"type\": 1,\n"
      "            \"name\": \"SURF\",\n"
      "            \"description\": \"Superficie (m\xC2\xB2)\"\n"
      "          },\n"
      "          {\n"
      "            \"type\": 2,\n"
      "            \"name\": \"GARDEN\",\n"
      "            \"description\": \"Jardin; \\\"potager\\\"\"\n"
      "          }\n"
      "        ]\n"
      "      },\n"
      "      {\n"
      "        \"position\": 2,\n"
      "        \"name\": \"EMPTY\",\n"
      "        \"description\": \"Bloc vide\",\n"
      "        \"categories\": []\n"
      "      }\n"
      "    ],\n"
      "    \"matrices\": [\n"
      "      {\n"
      "        \"name\": \"WCONT\",\n"
      "        \"description\": \"Contigu\xC3\xAFt\xC3\xA9\"\n"
      "      }\n"
      "    ]\n"
      "  }\n"
      "}\n";
  // The document above is indented for reading; the output is the same
  // document on one line.
  const std::string json = render_json(listing_model());
  // Comparing parsed values checks the content; the next line checks the compact text byte for
  // byte, key order included.
  EXPECT_EQ(Json::parse(expected), Json::parse(json));
  EXPECT_EQ(Json::parse(expected).dump() + "\n", json);
}

// --title after "language", --note as the one text of "notes", last; each
// only when given, so that the document without them is unchanged.
TEST(ExportJson, TitleAndNotesOnlyWhenGiven) {
  ExportOptions options;
  options.table.title = "Prices \xE9t\xE9";
  const Json titled = Json::parse(render_json(tiny_model(), options));
  Json expected = tiny_document();
  Json with_title = Json::object();
  // operator[] on ordered_json appends new keys at the end, so the object is rebuilt to place
  // "title" right after "language".
  for (const auto& [key, value] : expected.items()) {
    with_title[key] = value;
    if (key == "language") with_title["title"] = "Prices \xC3\xA9t\xC3\xA9";
  }
  // Dumps are compared so that a title in any other position fails.
  EXPECT_EQ(with_title.dump(), titled.dump());

  // An empty title means no "title" key at all; only "notes" is added, after "parts".
  options.table.title.clear();
  options.table.note = "Source";
  Json with_note = expected;
  with_note["notes"] = Json::array({"Source"});
  EXPECT_EQ(with_note.dump(), Json::parse(render_json(tiny_model(), options)).dump());

  // The listing document also takes both, with "notes" after "definitions" as the very last key.
  options.table.title = "T";
  const Json listing = Json::parse(render_json(listing_model(), options));
  EXPECT_EQ("T", listing["title"]);
  EXPECT_EQ(Json::array({"Source"}), listing["notes"]);
  EXPECT_EQ("notes", std::prev(listing.end()).key());
}

}  // namespace
}  // namespace tabvar
