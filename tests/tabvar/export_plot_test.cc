// The coefficient plot (SVG): markers, axis, reference lines, intervals
// of the Box-Cox parameters, legend, texts, and pictures of runs with no
// or one variant. Positions are read back from the elements' attributes
// and compared with the places the axis rules give for hand-picked values.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/plot_axis.h"
#include "tabvar/export/plot_data.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

// NaN and the infinities stand for t-statistics that cannot be drawn.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- reading the SVG back -------------------------------------------------

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  // at() throws when the attribute is missing, which fails the calling test instead of reading a
  // default.
  double number(const std::string& attribute) const { return std::stod(attributes.at(attribute)); }
};

// The start tags of `svg` whose class attribute starts with `class_prefix`.
std::vector<Element> elements(const std::string& svg, const std::string& class_prefix) {
  // Matches start and self-closing tags with lowercase names and double-quoted attributes; end
  // tags and the XML declaration never match, so they are never returned.
  static const std::regex kTag(R"(<([a-z]+)((?:\s+[A-Za-z][A-Za-z0-9-]*="[^"]*")*)\s*/?>)");
  static const std::regex kAttribute(R"re(([A-Za-z][A-Za-z0-9-]*)="([^"]*)")re");
  std::vector<Element> found;
  for (auto tag = std::sregex_iterator(svg.begin(), svg.end(), kTag); tag != std::sregex_iterator();
       ++tag) {
    Element element{(*tag)[1], {}};
    // The attribute list is parsed again on its own, because one regex match keeps only the last
    // repeat of a group.
    const std::string attributes = (*tag)[2];
    for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), kAttribute);
         a != std::sregex_iterator(); ++a) {
      element.attributes[(*a)[1]] = (*a)[2];
    }
    const auto kind = element.attributes.find("class");
    // rfind at position 0 is a starts-with test, so "marker " picks up every marker, and "marker
    // v1" also picks up "marker v10".
    if (kind != element.attributes.end() && kind->second.rfind(class_prefix, 0) == 0) {
      found.push_back(element);
    }
  }
  return found;
}

// The <g> of one panel ("t-statistics", "box-cox"); panels hold no other <g>.
std::string panel(const std::string& svg, const std::string& name) {
  const auto start = svg.find("<g class=\"panel " + name + "\">");
  // A missing panel gives an empty string, so searches in it find nothing instead of throwing.
  if (start == std::string::npos) return {};
  // Cuts at the first "</g>" after the start, which is right only while panels hold no nested
  // group.
  return svg.substr(start, svg.find("</g>", start) - start);
}

// Well-formed XML as far as a picture of ours goes: one root, properly
// nested elements, quoted attributes, and & only in the five references.
bool well_formed(const std::string& xml) {
  // Anchored at the ampersand; the eight characters taken below cover the longest allowed
  // reference, "&quot;".
  static const std::regex kReference(R"(^&(amp|lt|gt|quot|#39);)");
  std::vector<std::string> open;
  // Skips an XML declaration at the start, so its "?>" is not read as a tag.
  std::size_t at = xml.rfind("<?xml", 0) == 0 ? xml.find("?>") + 2 : 0;
  int roots = 0;
  while (at < xml.size()) {
    const char c = xml[at];
    if (c == '&') {
      std::smatch match;
      const std::string rest = xml.substr(at, 8);
      if (!std::regex_search(rest, match, kReference)) return false;
      at += static_cast<std::size_t>(match.length(0));
      continue;
    }
    // A '>' outside a tag means markup was cut or left unescaped.
    if (c == '>') return false;
    if (c != '<') {
      ++at;
      continue;
    }
    const auto end = xml.find('>', at);
    // A tag with no closing '>' leaves the document unfinished.
    if (end == std::string::npos) return false;
    const std::string tag = xml.substr(at + 1, end - at - 1);
    at = end + 1;
    // A '<' inside a tag means the previous tag never closed, as in "a < b".
    if (tag.find('<') != std::string::npos) return false;
    if (tag.front() == '/') {
      // An end tag must close the innermost open element; "<svg><g></svg></g>" fails here.
      if (open.empty() || open.back() != tag.substr(1)) return false;
      open.pop_back();
      continue;
    }
    // A start tag with nothing open begins a root; a second one fails, as in "<svg/><svg/>".
    if (open.empty() && ++roots > 1) return false;
    // A name, then attributes whose quoted values hold no '<' and no '&' outside a reference.
    static const std::regex kStartTag(
        R"re(^[a-z]+(\s+[A-Za-z][A-Za-z0-9:-]*="[^"<&]*(&[#a-z0-9]+;[^"<&]*)*")*\s*/?$)re");
    if (!std::regex_match(tag, kStartTag)) return false;
    // Self-closing tags are not pushed; the name ends at the first space, newline or slash.
    if (tag.back() != '/') open.push_back(tag.substr(0, tag.find_first_of(" \n/")));
  }
  // Everything opened must be closed, and there must be exactly one root.
  return open.empty() && roots == 1;
}

// Checks the checker itself: each broken text breaks one rule, and the last call shows that
// references, nesting and self-closing elements pass.
TEST(ExportPlotSvg, WellFormedCheckRejectsBrokenMarkup) {
  const char* broken[] = {
      "<svg><g></svg></g>",
      "<svg><text>a & b</text></svg>",
      "<svg><text>a < b</text></svg>",
      "<svg x=1/>",
      "<svg/><svg/>",
      "<svg><g>",
  };
  for (const char* xml : broken) EXPECT_FALSE(well_formed(xml)) << xml;
  EXPECT_TRUE(well_formed("<svg a=\"&amp;\"><g><text>&lt;&#39;</text></g><rect/></svg>"));
}

// ---- models -----------------------------------------------------------------

ModelVariant variant(int column, std::string name) {
  // The column number fills both the first and fourth members; the strings are padded as
  // fixed-width report fields.
  return {column, "   R-4.6", std::move(name), column, "       Y", "        ", 100};
}

ModelCell number(double value) {
  return ModelCell::of_number(value);
}

// A PART I category whose conditional t-statistics are `t`.
ModelVariable category(std::string name, std::string description, std::vector<ModelCell> t) {
  // With this heading, the plot labels the line with the description, or with the name when the
  // description is empty.
  ModelVariable variable;
  variable.heading = ModelVariable::Heading::description_and_name;
  variable.name = std::move(name);
  variable.description = std::move(description);
  variable.t_statistics = std::move(t);
  return variable;
}

ModelBlock variable_block(std::string name, std::string title, std::vector<ModelVariable> vars) {
  ModelBlock block;
  // The key is the name, so test blocks need no separate key.
  block.key = name;
  block.heading = ModelBlock::Heading::variable;
  block.name = std::move(name);
  block.title = std::move(title);
  block.variables = std::move(vars);
  return block;
}

// The value row and the row against 0 of a Box-Cox parameter.
// A parameter's value row and its row of t-statistics against 0; the
// model keeps views of the keys and the label, so they are literals.
ModelVariable parameter(std::string_view key, std::string_view t_key, std::string_view label,
                        std::vector<ModelCell> values, std::vector<ModelCell> t) {
  // The rows keep string_views of key and label, so callers pass literals that outlive the model.
  ModelVariable variable;
  variable.rows = {tabvar_export_test::row(key, label, CellLayout::fixed, std::move(values)),
                   tabvar_export_test::row(t_key, "", CellLayout::t_statistic, std::move(t))};
  return variable;
}

ReportModel model_of(std::vector<ModelVariant> variants) {
  ReportModel model;
  model.variants = std::move(variants);
  // Parts are numbered 1 to 3; callers fill in the blocks.
  for (int p = 0; p < 3; ++p) model.parts[p].number = p + 1;
  return model;
}

// Three variants; t-statistics 4.25, -1.5, 2.0, 0.5 (finite), one NaN and
// absences; LAMBDA(Y) 0.25 (t 2), 1 (fixed), 0.5 (t 0).
ReportModel three_variant_model() {
  // Variant 2's name holds '&' to test escaping; variant 3's is blank, so the legend falls back to
  // its column.
  ReportModel model =
      model_of({variant(1, "BASE     "), variant(2, "  R&D    "), variant(3, "         ")});
  model.parts[0].blocks = {
      variable_block("INCOME", "Household income",
                     {category("LINC", "Log of income", {number(4.25), {}, number(-1.5)}),
                      category("URBAN", "", {number(kNaN), number(2.0), {}})}),
      variable_block("heteroskedasticity", "Heteroskedasticity",
                     {category("AGE", "Age <years>", {{}, {}, number(0.5)})}),
  };
  ModelBlock box_cox;
  box_cox.key = "box_cox";
  box_cox.title = "Box-Cox Transformations";
  box_cox.variables = {parameter("lambda_y", "lambda_y_t_against_zero", "LAMBDA(Y)",
                                 {number(0.25), number(1.0), number(0.5)},
                                 {number(2.0), ModelCell::held_fixed(), number(0.0)})};
  model.parts[1].blocks = {box_cox};
  return model;
}

// x on the axis line of `panel_svg` for value v, the axis running from
// `low` to `high`.
double expected_x(const std::string& panel_svg, double low, double high, double v) {
  // Maps linearly between the axis line's ends; e.g. on -2 to 6, the value 0 lies a quarter of the
  // way from x1 to x2.
  const auto axis = elements(panel_svg, "axis");
  // A panel must have exactly one axis line, or its ends would be ambiguous.
  EXPECT_EQ(axis.size(), 1u);
  const double left = axis.at(0).number("x1");
  const double right = axis.at(0).number("x2");
  return left + (v - low) / (high - low) * (right - left);
}

// ---- axis rules ---------------------------------------------------------------

TEST(ExportPlotAxis, RoundEndsAndStepsFromTheDrawableValues) {
  struct Case {
    std::vector<double> values;
    double low, high, step;
  };
  // Each case lists the values given to nice_axis, then the expected low end, high end and step;
  // the ratios in the comments show how each step is reached.
  const Case cases[] = {
      // 6.21 / 5 = 1.242 -> step 2
      {{-1.5, 4.25, 2.0, 0.5, 0.0, -1.96, 1.96}, -2.0, 6.0, 2.0},
      // 1 / 5 = 0.2
      {{0.0, 1.0, 0.25, 0.005, 0.495}, 0.0, 1.0, 0.2},
      // one value: 0.3 +- 0.03, 0.06 / 5 = 0.012 -> 0.02
      {{0.3}, 0.26, 0.34, 0.02},
      // nothing drawable: -1 to 1, 2 / 5 = 0.4 -> 0.5
      {{}, -1.0, 1.0, 0.5},
      {{kNaN, kInfinity, -kInfinity, 1e308}, -1.0, 1.0, 0.5},
      // a huge but drawable value: 1e250 / 5 -> 2e249
      {{-1.96, 2.0, 1e250}, -2e249, 1e250, 2e249},
      // a subnormal spread: a unit step
      {{0.0, 1e-323}, 0.0, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    const PlotAxis axis = nice_axis(c.values);
    // Tolerances scale with the span, because some cases run to 1e250.
    EXPECT_NEAR(axis.low, c.low, 1e-9 * std::fabs(c.high - c.low)) << c.values.size();
    EXPECT_NEAR(axis.high, c.high, 1e-9 * std::fabs(c.high - c.low)) << c.values.size();
    EXPECT_NEAR(axis.step, c.step, 1e-9 * c.step) << c.values.size();
    ASSERT_FALSE(axis.ticks.empty());
    EXPECT_NEAR(axis.ticks.front(), c.low, 1e-9 * c.step);
    EXPECT_NEAR(axis.ticks.back(), c.high, 1e-9 * c.step);
    // Ticks run from end to end by the step: -2 to 6 by 2 gives 5.
    EXPECT_EQ(axis.ticks.size(),
              static_cast<std::size_t>(std::llround((c.high - c.low) / c.step)) + 1);
  }
}

// Tick indices near 1e16 are beyond the doubles that count by one: the
// axis must still end, with a handful of finite ticks.
TEST(ExportPlotAxis, NarrowSpreadFarFromZeroEnds) {
  for (const double base : {1e18, -1e18, 3e20}) {
    // The second value lies 256 above base at 1e18 and proportionally further at 3e20, so the
    // spread is tiny next to the magnitude.
    const std::vector<double> values = {base, base + 256.0 * (base / 1e18)};
    const PlotAxis axis = nice_axis(values);
    ASSERT_FALSE(axis.ticks.empty()) << base;
    // Bounds the tick count, so an axis that keeps adding ticks fails instead of growing.
    EXPECT_LE(axis.ticks.size(), 51u) << base;
    for (const double tick : axis.ticks) EXPECT_TRUE(std::isfinite(tick)) << base;
  }
}

TEST(ExportPlotAxis, TickLabelsShowTheDigitsOfTheStep) {
  struct Case {
    double value, step;
    const char* label;
  };
  const Case cases[] = {
      {-2.0, 2.0, "-2"},          {0.0, 2.0, "0"},           {0.6000000000000001, 0.2, "0.6"},
      {0.0, 0.5, "0.0"},          {0.26, 0.02, "0.26"},      {8e249, 2e249, "8e+249"},
      {1e250, 2e249, "1.0e+250"}, {1.5e-8, 5e-9, "1.5e-08"}, {0.0, 2e249, "0"},
  };
  // Decimals follow the step, not the value: 0.0 with step 0.5 prints "0.0" and with step 2 prints
  // "0", while huge steps switch to exponent form.
  for (const Case& c : cases) EXPECT_EQ(tick_label(c.value, c.step), c.label) << c.value;
}

// ---- intervals of the Box-Cox parameters ---------------------------------------

TEST(ExportPlotData, LambdaIntervalIsPlusMinus196StandardErrors) {
  struct Case {
    double lambda;
    ModelCell t;
    bool drawn;
    double low, high;
  };
  const Case cases[] = {
      {0.25, number(2.0), true, 0.005, 0.495},      // s.e. 0.125, 1.96 s.e. = 0.245
      {-0.5, number(-4.0), true, -0.745, -0.255},   // s.e. |-0.5 / -4| = 0.125
      {1.5, number(0.5), true, -4.38, 7.38},        // s.e. 3, 1.96 s.e. = 5.88
      {0.5, ModelCell::held_fixed(), false, 0, 0},  // fixed: point only
      {0.5, number(0.0), false, 0, 0},
      {0.5, number(kNaN), false, 0, 0},
      {0.5, number(kInfinity), false, 0, 0},
      {0.5, ModelCell{}, false, 0, 0},
      {1e300, number(1e-10), false, 0, 0},  // ends far beyond anything drawable
  };
  // The standard error is |lambda / t| and the interval is lambda ± 1.96 s.e.; e.g. 1.5 with t 0.5
  // gives s.e. 3, so -4.38 to 7.38. A missing or unusable t, or ends that overflow as with 1e300 /
  // 1e-10, give no interval.
  for (const Case& c : cases) {
    const auto interval = lambda_interval(c.lambda, c.t);
    ASSERT_EQ(interval.has_value(), c.drawn) << c.lambda;
    // Undrawn cases have no ends to check.
    if (!c.drawn) continue;
    EXPECT_NEAR(interval->low, c.low, 1e-12) << c.lambda;
    EXPECT_NEAR(interval->high, c.high, 1e-12) << c.lambda;
  }
}

// ---- the picture ---------------------------------------------------------------

TEST(ExportPlotSvg, IsAStandaloneSvgDocument) {
  const std::string svg = render_plot_svg(three_variant_model());
  // rfind at 0 checks that the text starts with the declaration, followed directly by the svg
  // element.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_NE(svg.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  // An immediately invoked lambda keeps the match const; it refers into svg, which lives longer
  // than it does.
  const std::smatch size = [&] {
    std::smatch match;
    std::regex_search(
        svg, match,
        std::regex(
            R"re(width="([0-9.]+)" height="([0-9.]+)" viewBox="0 0 ([0-9.]+) ([0-9.]+)")re"));
    return match;
  }();
  // Five is the whole match plus four groups; a failed search leaves the match empty.
  ASSERT_EQ(size.size(), 5u);
  // Width and height equal the viewBox size, so one unit is one pixel.
  EXPECT_EQ(size[1], size[3]);
  EXPECT_EQ(size[2], size[4]);
  EXPECT_GT(std::stod(size[1]), 0.0);
  EXPECT_TRUE(well_formed(svg));
  // Two renderings of the same model must be identical.
  EXPECT_EQ(svg, render_plot_svg(three_variant_model())) << "not deterministic";
}

TEST(ExportPlotSvg, OneMarkerPerFiniteTStatisticAndAnNaNoteForTheOthers) {
  const std::string t_panel = panel(render_plot_svg(three_variant_model()), "t-statistics");
  // 4.25 (v1), -1.5 (v3), 2.0 (v2), 0.5 (v3); the NaN of URBAN is not drawn.
  EXPECT_EQ(elements(t_panel, "marker ").size(), 4u);
  EXPECT_EQ(elements(t_panel, "marker v1").size(), 1u);
  EXPECT_EQ(elements(t_panel, "marker v2").size(), 1u);
  EXPECT_EQ(elements(t_panel, "marker v3").size(), 2u);
  // The NaN of URBAN gets one note instead of a marker, written "n/a" in English.
  EXPECT_EQ(elements(t_panel, "not-drawn").size(), 1u);
  EXPECT_NE(t_panel.find(">n/a</text>"), std::string::npos);
}

TEST(ExportPlotSvg, AxisTicksReferenceLinesAndMarkersStandWhereTheValuesAre) {
  // Values -1.5 .. 4.25 with the lines at +-1.96: axis -2 to 6 by 2.
  const std::string t_panel = panel(render_plot_svg(three_variant_model()), "t-statistics");
  // An axis from -2 to 6 by 2 shows exactly these five labels.
  for (const char* label : {">-2</text>", ">0</text>", ">2</text>", ">4</text>", ">6</text>"}) {
    EXPECT_NE(t_panel.find(label), std::string::npos) << label;
  }
  EXPECT_EQ(elements(t_panel, "tick").size(), 5u);
  // The class prefix "reference" takes in both "reference" and "reference dashed".
  const auto solid = elements(t_panel, "reference");
  ASSERT_EQ(solid.size(), 3u);
  std::multiset<double> dashed;
  for (const Element& line : solid) {
    // Reference lines are vertical, so both x ends agree.
    EXPECT_EQ(line.number("x1"), line.number("x2"));
    const bool is_dashed = line.attributes.at("class") == "reference dashed";
    // The dashed class and a stroke-dasharray attribute must come together.
    EXPECT_EQ(is_dashed, line.attributes.count("stroke-dasharray") == 1);
    if (is_dashed) {
      dashed.insert(line.number("x1"));
    } else {
      // The solid line stands at 0.
      EXPECT_NEAR(line.number("x1"), expected_x(t_panel, -2, 6, 0.0), 0.01);
    }
  }
  ASSERT_EQ(dashed.size(), 2u);
  // A multiset is sorted, so the first dashed line is at -1.96 and the last at 1.96.
  EXPECT_NEAR(*dashed.begin(), expected_x(t_panel, -2, 6, -1.96), 0.01);
  EXPECT_NEAR(*dashed.rbegin(), expected_x(t_panel, -2, 6, 1.96), 0.01);
  const auto base = elements(t_panel, "marker v1");
  ASSERT_EQ(base.size(), 1u);
  // Variant 1 draws a circle, so its position is read from cx.
  EXPECT_NEAR(base[0].number("cx"), expected_x(t_panel, -2, 6, 4.25), 0.01);  // a circle
}

TEST(ExportPlotSvg, VariantsOfOneLineAreOffsetVertically) {
  const std::string t_panel = panel(render_plot_svg(three_variant_model()), "t-statistics");
  const auto circle = elements(t_panel, "marker v1");     // LINC: 4.25
  const auto triangles = elements(t_panel, "marker v3");  // LINC: -1.5, then AGE
  ASSERT_EQ(circle.size(), 1u);
  ASSERT_EQ(triangles.size(), 2u);
  // The triangle's first point is its apex, 1.2 marker radii (5.4 px)
  // above its centre; variants 1 and 3 of three stand 3.5 px above and
  // below the middle of their line.
  const std::string points = triangles[0].attributes.at("points");
  // points starts with "x,y"; stod reads y after the first comma and stops at the space, and
  // adding 5.4 moves from the apex to the centre.
  const double triangle_centre = std::stod(points.substr(points.find(',') + 1)) + 5.4;
  // Variant 1 stands 3.5 px above and variant 3 3.5 px below the line's middle, so their centres
  // differ by 7.
  EXPECT_NEAR(triangle_centre - circle[0].number("cy"), 7.0, 0.02);
}

TEST(ExportPlotSvg, LambdaPanelDrawsIntervalsOnlyWhereAStandardErrorExists) {
  const std::string box_cox = panel(render_plot_svg(three_variant_model()), "box-cox");
  // Every value gets a marker, including the fixed one and the one with t 0.
  EXPECT_EQ(elements(box_cox, "marker ").size(), 3u);  // 0.25, 1 (fixed), 0.5 (t = 0)
  const auto intervals = elements(box_cox, "interval ");
  // Only variant 1 has a standard error: variant 2 is fixed, and variant 3's t of 0 gives none.
  ASSERT_EQ(intervals.size(), 1u);
  EXPECT_EQ(intervals[0].attributes.at("class"), "interval v1");
  // Values 0 .. 1 with the lines at 0 and 1: axis 0 to 1 by 0.2.
  EXPECT_NEAR(intervals[0].number("x1"), expected_x(box_cox, 0, 1, 0.005), 0.01);
  EXPECT_NEAR(intervals[0].number("x2"), expected_x(box_cox, 0, 1, 0.495), 0.01);
  // The one interval has two end caps.
  EXPECT_EQ(elements(box_cox, "interval-end v1").size(), 2u);
  // The fixed parameter says so in its tooltip.
  EXPECT_NE(box_cox.find("R&amp;D: 1 (Fixed)"), std::string::npos);
}

// Box-Cox lines come from PART II's box_cox and heteroskedasticity blocks, one group per block;
// the autocorrelation block's RHO stays out.
TEST(ExportPlotSvg, LambdaLinesComeFromYXGroupsAndZ) {
  ReportModel model = model_of({variant(1, "A")});
  ModelBlock box_cox;
  box_cox.key = "box_cox";
  box_cox.title = "Box-Cox Transformations";
  box_cox.variables = {
      parameter("lambda_y", "lambda_y_t_against_zero", "LAMBDA(Y)", {number(0.5)}, {number(1.0)}),
      parameter("lambda_x", "lambda_x_t_against_zero", "LAMBDA(X) - Group 2", {number(0.2)}, {{}})};
  box_cox.variables[1].name = "2";
  ModelBlock hetero;
  hetero.key = "heteroskedasticity";
  hetero.title = "Heteroskedasticity";
  hetero.variables = {
      parameter("lambda_z", "lambda_z_t_against_zero", "LAMBDA(Z)", {number(0.8)}, {number(4.0)})};
  hetero.variables[0].heading = ModelVariable::Heading::description_and_name;
  hetero.variables[0].name = "AGE";
  hetero.variables[0].description = "Age of the head";
  ModelBlock autocorrelation;
  autocorrelation.key = "autocorrelation";
  autocorrelation.variables = {
      parameter("rho", "rho_t_against_zero", "RHO", {number(0.35)}, {number(4.5)})};
  model.parts[1].blocks = {box_cox, hetero, autocorrelation};

  const PlotData data = plot_data(model);
  // Two groups: the Box-Cox block and the heteroskedasticity block, in the model's order.
  ASSERT_EQ(data.lambdas.size(), 2u);
  ASSERT_EQ(data.lambdas[0].lines.size(), 2u);
  EXPECT_EQ(data.lambdas[0].title, "Box-Cox Transformations");
  EXPECT_EQ(data.lambdas[0].lines[0].label, "LAMBDA(Y)");
  EXPECT_EQ(data.lambdas[0].lines[1].label, "LAMBDA(X) - Group 2");
  ASSERT_EQ(data.lambdas[1].lines.size(), 1u);
  // The Z parameter, with heading description_and_name, is labelled by its description.
  EXPECT_EQ(data.lambdas[1].lines[0].label, "Age of the head");
  // 0.8 +- 1.96 * 0.2
  ASSERT_TRUE(data.lambdas[1].lines[0].estimates[0]->interval.has_value());
  // 0.8 with t 4 gives s.e. 0.2, so the low end is 0.8 - 0.392.
  EXPECT_NEAR(data.lambdas[1].lines[0].estimates[0]->interval->low, 0.408, 1e-12);
  // An absent t leaves LAMBDA(X) as a point without an interval.
  EXPECT_FALSE(data.lambdas[0].lines[1].estimates[0]->interval.has_value());
  const std::string box = panel(render_plot_svg(model), "box-cox");
  // Three markers: 0.5, 0.2 and 0.8.
  EXPECT_EQ(elements(box, "marker ").size(), 3u);  // RHO is not a Box-Cox parameter
}

TEST(ExportPlotSvg, LegendNamesEscapedAndLabelsFromDescriptionsOrNames) {
  const std::string svg = render_plot_svg(three_variant_model());
  // Takes the text from the legend's group to the end of the document; keys and names are searched
  // there.
  const std::string legend = svg.substr(svg.find("<g class=\"legend\">"));
  EXPECT_NE(legend.find(">BASE</text>"), std::string::npos);
  EXPECT_NE(legend.find(">R&amp;D</text>"), std::string::npos);
  // Variant 3's blank name falls back to its column number.
  EXPECT_NE(legend.find(">3</text>"), std::string::npos);  // a blank name: the column
  EXPECT_EQ(elements(legend, "key ").size(), 3u);
  const std::string t_panel = panel(svg, "t-statistics");
  EXPECT_NE(t_panel.find(">Household income</text>"), std::string::npos);
  EXPECT_NE(t_panel.find(">Log of income</text>"), std::string::npos);
  // URBAN has no description, so its name labels the line.
  EXPECT_NE(t_panel.find(">URBAN</text>"), std::string::npos);  // no description
  // Angle brackets from the model come out as references.
  EXPECT_NE(t_panel.find(">Age &lt;years&gt;</text>"), std::string::npos);
}

TEST(ExportPlotSvg, EveryMarkupCharacterAndLatin1LetterBecomesTextInUtf8) {
  // The variant name holds both quote characters, which text and attributes must escape.
  ReportModel model = model_of({variant(1, "A'B\"C")});
  model.parts[0].blocks = {
      variable_block("X", "Caf\xE9 & <b>", {category("Y", "a<b>&\"c'\x01", {number(1.0)})})};
  const std::string svg = render_plot_svg(model);
  // Raw markup in names, titles and labels must not break the document.
  EXPECT_TRUE(well_formed(svg));
  EXPECT_NE(svg.find(">Caf\xC3\xA9 &amp; &lt;b&gt;</text>"), std::string::npos);
  // The control byte becomes the three-byte UTF-8 sequence shown, not a raw control character.
  EXPECT_NE(svg.find(">a&lt;b&gt;&amp;&quot;c&#39;\xEF\xBF\xBD</text>"), std::string::npos);
  EXPECT_NE(svg.find(">A&#39;B&quot;C</text>"), std::string::npos);
  // No tag from the model's texts survives as markup.
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
}

TEST(ExportPlotSvg, TenVariantsHaveTenColoursAndTenShapes) {
  std::vector<ModelVariant> variants;
  std::vector<ModelCell> t;
  for (int j = 1; j <= 10; ++j) {
    variants.push_back(variant(j, "V" + std::to_string(j)));
    // t runs from -4 to 5, all finite, so each variant draws one marker.
    t.push_back(number(j - 5.0));
  }
  ReportModel model = model_of(variants);
  model.parts[0].blocks = {variable_block("B", "Block", {category("X", "x", t)})};
  const std::string svg = render_plot_svg(model);
  const auto keys = elements(svg, "key ");
  ASSERT_EQ(keys.size(), 10u);
  std::set<std::string> colours;
  std::set<std::string> shapes;
  for (const Element& key : keys) {
    colours.insert(key.attributes.at("fill"));
    // A polygon's shape: its points relative to the first one.
    std::string shape = key.name;
    if (key.name == "polygon") {
      // Offsets from the first point, times 10 and rounded, make the shape independent of where
      // the key stands.
      std::istringstream points(key.attributes.at("points"));
      double x0 = 0, y0 = 0, x = 0, y = 0;
      char comma = 0;
      points >> x0 >> comma >> y0;
      while (points >> x >> comma >> y) {
        shape += " " + std::to_string(std::lround((x - x0) * 10)) + "," +
                 std::to_string(std::lround((y - y0) * 10));
      }
    }
    shapes.insert(shape);
  }
  // Ten variants need ten distinct fills and ten distinct shapes.
  EXPECT_EQ(colours.size(), 10u);
  EXPECT_EQ(shapes.size(), 10u);
  EXPECT_EQ(elements(panel(svg, "t-statistics"), "marker ").size(), 10u);
  EXPECT_TRUE(well_formed(svg));
}

TEST(ExportPlotSvg, HeightGrowsOneLinePitchPerVariable) {
  // Renders one variant with the given number of categories in one block, then reads the first
  // height attribute, the root's; two more lines must add 40 px, so one line is 20 px with one
  // variant.
  const auto height = [](int categories) {
    ReportModel model = model_of({variant(1, "A")});
    std::vector<ModelVariable> variables;
    for (int k = 0; k < categories; ++k) {
      variables.push_back(category("C" + std::to_string(k), "c", {number(1.0)}));
    }
    model.parts[0].blocks = {variable_block("B", "Block", variables)};
    std::smatch match;
    const std::string svg = render_plot_svg(model);
    std::regex_search(svg, match, std::regex(R"re(height="([0-9.]+)")re"));
    return std::stod(match[1]);
  };
  // One variant: lines of 20 px.
  EXPECT_DOUBLE_EQ(height(4) - height(2), 40.0);
}

TEST(ExportPlotSvg, HugeAndNonFiniteValuesLeaveAReadableAxis) {
  // 2 and 1e250 are drawable; 1e308 and -Infinity are not, and both sit on line Y.
  ReportModel model = model_of({variant(1, "A"), variant(2, "B")});
  model.parts[0].blocks = {
      variable_block("B", "Block",
                     {category("X", "x", {number(2.0), number(1e250)}),
                      category("Y", "y", {number(1e308), number(-kInfinity)})})};
  const std::string svg = render_plot_svg(model);
  const std::string t_panel = panel(svg, "t-statistics");
  EXPECT_EQ(elements(t_panel, "marker ").size(), 2u);
  // Y's two undrawable values give a single note.
  EXPECT_EQ(elements(t_panel, "not-drawn").size(), 1u);
  // The axis runs from -2e249 to 1e250 by 2e249, so these labels appear.
  for (const char* label : {">-2e+249</text>", ">0</text>", ">8e+249</text>", ">1.0e+250</text>"}) {
    EXPECT_NE(t_panel.find(label), std::string::npos) << label;
  }
  // No infinity, NaN or overflowing figure reaches the text.
  for (const char* garbage : {"inf", "nan", "e+308"}) {
    EXPECT_EQ(svg.find(garbage), std::string::npos) << garbage;
  }
  EXPECT_TRUE(well_formed(svg));
}

TEST(ExportPlotSvg, RunsWithoutOrWithOneVariantStillGiveAPicture) {
  struct Case {
    ReportModel model;
    std::size_t t_markers, keys;
    const char* message;
  };
  // The listing model (French), a run without variants, and a one-variant run without Box-Cox
  // parameters; each must show its message.
  const Case cases[] = {
      {tabvar_export_test::listing_model(), 0, 0, ">Aucune variante</text>"},
      {tabvar_export_test::tiny_model_without_variants(), 0, 0, ">No variants</text>"},
      {[] {
         ReportModel model = model_of({variant(1, "ONLY")});
         model.parts[0].blocks = {
             variable_block("B", "Block", {category("X", "x", {number(-3.0)})})};
         return model;
       }(),
       1, 1, ">No Box-Cox parameters</text>"},
  };
  for (const Case& c : cases) {
    const std::string svg = render_plot_svg(c.model);
    EXPECT_TRUE(well_formed(svg)) << c.message;
    EXPECT_NE(svg.find(c.message), std::string::npos) << c.message;
    EXPECT_EQ(elements(panel(svg, "t-statistics"), "marker ").size(), c.t_markers) << c.message;
    EXPECT_EQ(elements(svg, "key ").size(), c.keys) << c.message;
    // Both panels keep their axis and reference lines.
    EXPECT_EQ(elements(svg, "axis").size(), 2u) << c.message;
    EXPECT_EQ(elements(panel(svg, "t-statistics"), "reference").size(), 3u) << c.message;
  }
}

TEST(ExportPlotSvg, TitlesInTheReportLanguage) {
  ReportModel model = tabvar_export_test::tiny_model();
  // tiny_model is English until its language is set.
  EXPECT_NE(render_plot_svg(model).find(">Conditional t-statistics</text>"), std::string::npos);
  model.language = Language::french;
  EXPECT_NE(render_plot_svg(model).find(">Statistiques t conditionnelles</text>"),
            std::string::npos);
  // The tiny model's t-statistics are NaN and -Infinity: nothing drawn, noted.
  const std::string t_panel = panel(render_plot_svg(model), "t-statistics");
  EXPECT_EQ(elements(t_panel, "marker ").size(), 0u);
  // French writes the note for undrawn values as "n.d.".
  EXPECT_NE(t_panel.find(">n.d.</text>"), std::string::npos);
}

// Ticks, the panel title's 1.96 and the tooltips write the decimal mark
// of the language, or the one asked for.
TEST(ExportPlotSvg, NumbersWithTheDecimalMarkOfTheTable) {
  struct Case {
    Language language;
    std::optional<DecimalMark> asked;
    const char* tick;
    const char* title;
    const char* tooltip;
  };
  // The decimal mark follows the language unless one is asked for; overrides in both directions
  // are covered.
  const Case cases[] = {
      {Language::english, std::nullopt, ">0.2</text>",
       ">Box-Cox parameters \xCE\xBB (\xC2\xB1"
       "1.96 s.e.)</text>",
       "<title>BASE: 0.25 [0.005; 0.495]</title>"},
      {Language::french, std::nullopt, ">0,2</text>",
       ">Param\xC3\xA8tres de Box-Cox \xCE\xBB (\xC2\xB1"
       "1,96 \xC3\xA9.-t.)</text>",
       "<title>BASE: 0,25 [0,005; 0,495]</title>"},
      {Language::french, DecimalMark::point, ">0.2</text>",
       ">Param\xC3\xA8tres de Box-Cox \xCE\xBB (\xC2\xB1"
       "1.96 \xC3\xA9.-t.)</text>",
       "<title>BASE: 0.25 [0.005; 0.495]</title>"},
      {Language::english, DecimalMark::comma, ">0,2</text>",
       ">Box-Cox parameters \xCE\xBB (\xC2\xB1"
       "1,96 s.e.)</text>",
       "<title>BASE: 0,25 [0,005; 0,495]</title>"},
  };
  for (const Case& c : cases) {
    ReportModel model = tabvar_export_test::tiny_model();
    model.language = c.language;
    ExportOptions options;
    options.table.decimal_mark = c.asked;
    const std::string svg = render_plot_svg(model, options);
    // LAMBDA(Y) 0.25 (t 2, 0.005 to 0.495) and 1: an axis 0 to 1 by 0.2.
    const std::string box_cox = panel(svg, "box-cox");
    EXPECT_NE(box_cox.find(c.tick), std::string::npos) << c.tick;
    EXPECT_NE(box_cox.find(c.title), std::string::npos) << c.title;
    EXPECT_NE(box_cox.find(c.tooltip), std::string::npos) << c.tooltip;
    // c.tick[2] is the mark right after ">0", so the tick written with the other mark must be
    // absent.
    const char* other_tick = c.tick[2] == '.' ? ">0,2</text>" : ">0.2</text>";
    EXPECT_EQ(box_cox.find(other_tick), std::string::npos) << c.tick;
  }
}

// ---- colours --------------------------------------------------------------------

// WCAG 2's relative luminance of an sRGB colour "#RRGGBB": each channel
// linearised (c / 12.92 up to 0.04045, ((c + 0.055) / 1.055)^2.4 above),
// weighted 0.2126 R + 0.7152 G + 0.0722 B.
double relative_luminance(const std::string& hex) {
  // Reads the two hex digits at the given position and linearises them.
  const auto channel = [&hex](std::size_t at) {
    const double c = std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // Offsets 1, 3 and 5 are the red, green and blue pairs after '#'.
  return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

// Against white (luminance 1): (1 + 0.05) / (L + 0.05).
double contrast_on_white(const std::string& hex) {
  // Black, with luminance 0, gives 1.05 / 0.05 = 21.
  return 1.05 / (relative_luminance(hex) + 0.05);
}

// CIE 1976 L*a*b* of an sRGB colour (D65 white).
std::array<double, 3> lab(const std::string& hex) {
  const auto linear = [&hex](std::size_t at) {
    const double c = std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(1), g = linear(3), b = linear(5);
  // Converts linear RGB to XYZ, dividing X and Z by the white point so white maps to 1 on every
  // axis.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    // Cube root above (6/29)^3 = 216/24389, and a linear segment below.
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
  };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Checks the helpers against known values before they judge the plot's colours.
TEST(ExportPlotColours, TheFormulasGiveTheKnownFigures) {
  EXPECT_NEAR(contrast_on_white("#000000"), 21.0, 1e-9);
  EXPECT_NEAR(contrast_on_white("#FFFFFF"), 1.0, 1e-9);
  EXPECT_NEAR(contrast_on_white("#767676"), 4.54, 0.005);  // the lightest grey for text at 4.5:1
  EXPECT_NEAR(contrast_on_white("#F0E442"), 1.32, 0.005);  // a yellow that fails
  EXPECT_NEAR(lab("#FFFFFF")[0], 100.0, 0.01);
  EXPECT_NEAR(lab("#FF0000")[0], 53.24, 0.01);
  EXPECT_NEAR(lab("#FF0000")[1], 80.09, 0.05);
}

// Every variant's colour as drawn (legend key, marker, interval) stands
// out against the white background by WCAG 2's 3:1 for graphics, and
// any two are far apart in CIELAB.
TEST(ExportPlotColours, EveryVariantColourPassesThreeToOneOnWhite) {
  std::vector<ModelVariant> variants;
  std::vector<ModelCell> t;
  std::vector<ModelCell> lambdas;
  std::vector<ModelCell> lambda_t;
  for (int j = 1; j <= 10; ++j) {
    variants.push_back(variant(j, "V" + std::to_string(j)));
    t.push_back(number(j - 5.0));
    lambdas.push_back(number(0.1 * j));
    // A t of 4 gives each lambda a standard error, so every variant draws a marker, an interval
    // and its ends.
    lambda_t.push_back(number(4.0));
  }
  ReportModel model = model_of(variants);
  model.parts[0].blocks = {variable_block("B", "Block", {category("X", "x", t)})};
  ModelBlock box_cox;
  box_cox.key = "box_cox";
  box_cox.title = "Box-Cox";
  box_cox.variables = {
      parameter("lambda_y", "lambda_y_t_against_zero", "LAMBDA(Y)", lambdas, lambda_t)};
  model.parts[1].blocks = {box_cox};
  const std::string svg = render_plot_svg(model);

  std::vector<std::string> colours(10);
  for (const Element& key : elements(svg, "key ")) {
    // Key classes read "key vN"; substr(5) leaves the number N.
    const int j = std::stoi(key.attributes.at("class").substr(5)) - 1;
    colours.at(static_cast<std::size_t>(j)) = key.attributes.at("fill");
  }
  for (std::size_t j = 0; j < colours.size(); ++j) {
    const std::string& colour = colours[j];
    ASSERT_TRUE(std::regex_match(colour, std::regex("#[0-9A-Fa-f]{6}"))) << j << ": " << colour;
    EXPECT_GE(contrast_on_white(colour), 3.0) << "variant " << j + 1 << ": " << colour;
    const std::string v = "v" + std::to_string(j + 1);
    for (const char* drawn : {"marker ", "interval ", "interval-end "}) {
      const auto found = elements(svg, drawn + v);
      ASSERT_FALSE(found.empty()) << drawn << v;
      for (const Element& element : found) {
        // Elements of v10 also match the "v1" prefix and are skipped here.
        if (element.attributes.at("class") != drawn + v) continue;  // "v1" is a prefix of "v10"
        // Some elements are filled and others stroked; either paint must equal the legend key's
        // fill.
        const auto paint = element.attributes.count("fill") ? element.attributes.at("fill")
                                                            : element.attributes.at("stroke");
        EXPECT_EQ(paint, colour) << drawn << v;
      }
    }
    for (std::size_t k = 0; k < j; ++k) {
      const auto a = lab(colours[j]);
      const auto b = lab(colours[k]);
      // Euclidean distance in L*a*b* between each pair of variant colours.
      const double distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
      EXPECT_GE(distance, 25.0) << colours[j] << " and " << colours[k];
    }
  }
}

}  // namespace
}  // namespace tabvar
