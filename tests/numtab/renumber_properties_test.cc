// What renumbering must keep, checked on real sources and on generated
// units: the renumbered file differs from the original only in label
// texts; the checks find the same things in it, and its cross-reference
// has the same structure, with each unit's labels mapped in the order
// they are defined (START, START+STEP, ...); renumbering it again changes
// nothing. The mapping is worked out here from the definitions, not taken
// from the renumbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "numtab/check/cross_reference.h"
#include "numtab/check/source_analysis.h"
#include "numtab/renumber/renumbering.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace {

using numtab::check::LabelValue;
using numtab::renumber::RenumberOptions;

// Binary mode keeps CR LF line ends as bytes, so the line comparisons below see exactly what the
// renumbering wrote.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each line keeps its own '\n' and any '\r' before it, so a change of line end shows as a
// difference. A last line without '\n' is kept as it is, and empty text gives no lines. For
// example, "a\r\nb" becomes {"a\r\n", "b"}.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, stop - start));
    start = stop;
  }
  return lines;
}

// Columns 1-72 without digits and blanks: what must not change.
std::string without_label_texts(const std::string& line) {
  // Renumbering only changes digits and the blanks around them, so all other characters in columns
  // 1-72 must match. A line shorter than 72 bytes keeps its line end here; a longer one has its
  // line end in the tail instead.
  std::string kept;
  for (const char c : line.substr(0, std::min<std::size_t>(line.size(), 72))) {
    if (c != ' ' && (c < '0' || c > '9')) kept += c;
  }
  return kept;
}

// Columns 73 on, such as a sequence field and the line end of a long line, must come back byte for
// byte. A line of 72 bytes or fewer has an empty tail.
std::string tail_from_column_73(const std::string& line) {
  return line.size() > 72 ? line.substr(72) : "";
}

// Returns an AssertionResult, so a failing EXPECT_TRUE reports the line count, or the first
// differing line with its 1-based number and both texts.
testing::AssertionResult only_label_texts_differ(const std::string& before,
                                                 const std::string& after) {
  const std::vector<std::string> old_lines = split_lines(before);
  const std::vector<std::string> new_lines = split_lines(after);
  if (old_lines.size() != new_lines.size()) {
    return testing::AssertionFailure() << old_lines.size() << " lines became " << new_lines.size();
  }
  for (std::size_t k = 0; k < old_lines.size(); ++k) {
    const std::string& old_line = old_lines[k];
    const std::string& new_line = new_lines[k];
    if (without_label_texts(old_line) != without_label_texts(new_line) ||
        tail_from_column_73(old_line) != tail_from_column_73(new_line)) {
      return testing::AssertionFailure()
             << "line " << k + 1 << ": \"" << old_line << "\" became \"" << new_line << '"';
    }
  }
  return testing::AssertionSuccess();
}

// The in-memory record source is named "source", and the check side analyses it exactly as it
// would a file.
numtab::check::SourceAnalysis analyse(const std::string& text) {
  record_io::RecordSource source(std::make_unique<record_io::MemorySource>(text), "source");
  return numtab::check::analyse_source(source);
}

// Every unit's labels in the order defined, numbered from `options.start`.
std::vector<std::map<LabelValue, LabelValue>> expected_mappings(
    const numtab::check::SourceAnalysis& analysis, const RenumberOptions& options) {
  // One map per unit, in the order of analysis.units. The k-th definition maps to start + k*step.
  // For start 10 and step 10, definitions 300 then 100 give 300->10 and 100->20. If a label is
  // defined twice, emplace keeps its first mapping, but `next` still advances for the second
  // definition.
  std::vector<std::map<LabelValue, LabelValue>> mappings;
  for (const auto& unit : analysis.units) {
    std::map<LabelValue, LabelValue>& mapping = mappings.emplace_back();
    LabelValue next = options.start;
    for (const auto& definition : unit.definitions) {
      mapping.emplace(definition.label, next);
      next += options.step;
    }
  }
  return mappings;
}

// A label with no definition in the unit, such as a reference to an undefined label, keeps its
// value.
LabelValue mapped(const std::map<LabelValue, LabelValue>& mapping, LabelValue label) {
  const auto found = mapping.find(label);
  return found == mapping.end() ? label : found->second;
}

// A cross-reference as label -> (definition line, reference lines).
using XrefShape = std::map<LabelValue, std::pair<std::int64_t, std::vector<std::int64_t>>>;

XrefShape xref_shape(const numtab::check::UnitLabels& unit,
                     const std::map<LabelValue, LabelValue>& mapping) {
  XrefShape shape;
  const numtab::check::CrossReference xref(unit);
  for (const auto& entry : xref.entries()) {
    auto& [definition, references] = shape[mapped(mapping, entry.label)];
    definition = entry.definition == nullptr ? 0 : entry.definition->at.line;
    for (const auto* reference : entry.references) references.push_back(reference->at.line);
  }
  return shape;
}

// Renumbers `source` and checks every property; `name` says which source.
void expect_renumbered_faithfully(const std::string& name, const std::string& source,
                                  const RenumberOptions& options) {
  // Failures raised in the nested checks carry this name, so they say which file or generated unit
  // failed.
  SCOPED_TRACE(name);
  const auto renumbering = numtab::renumber::renumber_source(source, options);
  // ASSERT in a void helper returns only from this function, not from the test. GeneratedUnits
  // therefore checks HasFatalFailure after each call.
  ASSERT_FALSE(renumbering.refused);
  const std::string& renumbered = renumbering.text;
  EXPECT_TRUE(only_label_texts_differ(source, renumbered));

  // Both sources are analysed and compared by position: unit u, definition k and reference k. This
  // holds only if renumbering keeps the count and order of units, definitions and references.
  const auto before = analyse(source);
  const auto after = analyse(renumbered);
  const auto mappings = expected_mappings(before, options);
  ASSERT_EQ(before.units.size(), after.units.size());
  for (std::size_t u = 0; u < before.units.size(); ++u) {
    const auto& old_unit = before.units[u];
    const auto& new_unit = after.units[u];
    ASSERT_EQ(old_unit.definitions.size(), new_unit.definitions.size());
    for (std::size_t k = 0; k < old_unit.definitions.size(); ++k) {
      // The k-th definition in a unit gets start + k*step. With {1, 1}, the third definition gets
      // 3.
      EXPECT_EQ(new_unit.definitions[k].label, options.start + k * options.step);
      EXPECT_EQ(new_unit.definitions[k].at.line, old_unit.definitions[k].at.line);
    }
    ASSERT_EQ(old_unit.references.size(), new_unit.references.size());
    for (std::size_t k = 0; k < old_unit.references.size(); ++k) {
      const auto& old_one = old_unit.references[k];
      const auto& new_one = new_unit.references[k];
      EXPECT_EQ(new_one.label, mapped(mappings[u], old_one.label));
      // The whole place is compared, not just the line, because a rewritten label keeps the column
      // where its text starts.
      EXPECT_EQ(new_one.at, old_one.at);
      EXPECT_EQ(new_one.kind, old_one.kind);
    }
    // Same labels, same definition lines and the same reference lines per label, after mapping the
    // old unit.
    EXPECT_EQ(xref_shape(new_unit, {}), xref_shape(old_unit, mappings[u])) << "unit " << u + 1;
  }
  // The same findings, with the labels they name mapped.
  ASSERT_EQ(before.findings.size(), after.findings.size());
  // Findings are compared by position; their code and line must not change.
  for (std::size_t k = 0; k < before.findings.size(); ++k) {
    const auto& old_one = before.findings[k];
    const auto& new_one = after.findings[k];
    EXPECT_EQ(new_one.code, old_one.code);
    EXPECT_EQ(new_one.at.line, old_one.at.line);
    // Findings about a label's use: the label and its place both follow.
    if (old_one.label != 0) {
      // Picks the first unit whose last line is at or after the finding's line. A finding after
      // the last unit is counted in the last unit. A label of 0 means the finding names no label.
      std::size_t unit = 0;
      while (unit + 1 < before.units.size() && before.units[unit].last_line < old_one.at.line) {
        ++unit;
      }
      EXPECT_EQ(new_one.label, mapped(mappings[unit], old_one.label));
    }
  }
  // Labels already numbered start, start+step, ... map to themselves, so a second renumbering must
  // return the same bytes.
  const auto again = numtab::renumber::renumber_source(renumbered, options);
  ASSERT_FALSE(again.refused);
  EXPECT_EQ(again.text, renumbered);
}

TEST(RenumberProperties, TheBlasFixturesAndExamples) {
  // TESTS_DIR comes from the build and points at the tests directory.
  const std::filesystem::path tests(TESTS_DIR);
  std::vector<std::filesystem::path> files = {tests / "numtab/fixtures/two_modules.f",
                                              tests / "../examples/numtab/boxcox.f"};
  for (const auto& entry : std::filesystem::directory_iterator(tests / "numtab/fixtures/blas")) {
    if (entry.path().extension() == ".f") files.push_back(entry.path());
  }
  for (const auto& file : files) {
    const std::string source = read_file(file);
    // The defaults (5->10, 7->20 in the run tests) and {1, 1} make labels both grow and shrink.
    for (const RenumberOptions options : {RenumberOptions{}, RenumberOptions{1, 1}}) {
      expect_renumbered_faithfully(file.filename().string(), source, options);
    }
  }
}

// The reference BLAS sources beside the checkout (see tests/CMakeLists.txt).
TEST(RenumberProperties, EveryFileOfTheBlasCorpus) {
  const std::filesystem::path corpus(NUMTAB_CORPUS_DIR);
  // The corpus directory is optional: an empty setting, or a path that is not a directory, skips
  // the test instead of failing it.
  if (corpus.empty() || !std::filesystem::is_directory(corpus)) {
    GTEST_SKIP() << "no BLAS corpus: configure with -DNUMTAB_CORPUS_DIR=DIR";
  }
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() != ".f") continue;
    ++files;
    const std::string source = read_file(entry.path());
    for (const RenumberOptions options : {RenumberOptions{}, RenumberOptions{1, 1}}) {
      expect_renumbered_faithfully(entry.path().filename().string(), source, options);
    }
  }
  // A directory holding 100 or fewer .f files fails the test.
  EXPECT_GT(files, 100u);
}

// A unit of random labels (one to five digits, right- or left-justified)
// referenced in every form, each reference followed by five blanks so
// that any label fits, some lines with a sequence field in columns 73-80
// and CR LF ends. Branches go to CONTINUE statements, formats to FORMATs.
std::string generated_unit(std::mt19937& random, int number) {
  // uniform_int_distribution bounds are inclusive on both ends.
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int count = pick(1, 12);
  std::vector<int> labels;
  // Labels are distinct. The first digit is 1-9, so there is no leading zero, and there are at
  // most five digits, so at most 99999.
  while (static_cast<int>(labels.size()) < count) {
    const int digits = pick(1, 5);
    int label = pick(1, 9);
    for (int d = 1; d < digits; ++d) label = label * 10 + pick(0, 9);
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  }
  // The first `formats` labels define FORMAT statements. Since `formats` is at most count-1, at
  // least one CONTINUE label is always left for branches to target.
  const std::size_t formats = static_cast<std::size_t>(pick(0, count - 1));  // the first few
  // Branch targets come only from the CONTINUE labels. The five blanks after each reference leave
  // room for a new label of any length up to five digits.
  const auto branch = [&] {
    return std::to_string(
               labels[static_cast<std::size_t>(pick(static_cast<int>(formats), count - 1))]) +
           "     ";
  };
  // With no FORMAT labels, the list-directed "*" is used, which is not a label reference.
  const auto format = [&] {
    return formats == 0
               ? std::string("*")
               : std::to_string(
                     labels[static_cast<std::size_t>(pick(0, static_cast<int>(formats) - 1))]) +
                     "     ";
  };
  std::vector<std::string> lines = {"      SUBROUTINE G" + std::to_string(number) + "(X, K, *)"};
  const auto references = [&] {
    // Eight reference forms, each built from the pieces above.
    switch (pick(0, 7)) {
      case 0:
        return "      GO TO " + branch();
      case 1:
        return "      GO TO (" + branch() + ", " + branch() + "), K";
      case 2:
        return "      IF (X) " + branch() + "," + branch() + "," + branch();
      case 3:
        return "      ASSIGN " + branch() + "TO K";
      case 4:
        return "      WRITE (6, " + format() + ", ERR=" + branch() + ") X";
      case 5:
        return "      PRINT " + format() + ", X";
      case 6:
        return "      CALL S(*" + branch() + ", X)";
      default:
        return "      GO TO K, (" + branch() + ")";
    }
  };
  // Each definition has zero to two references before it and one after it, so both backward and
  // forward references occur.
  for (std::size_t k = 0; k < labels.size(); ++k) {
    for (int r = pick(0, 2); r > 0; --r) lines.push_back(references());
    const std::string label = std::to_string(labels[k]);
    // The label is right- or left-justified in the five-column label field.
    const std::string field = pick(0, 1) == 0 ? std::string(5 - label.size(), ' ') + label
                                              : label + std::string(5 - label.size(), ' ');
    lines.push_back(field + (k < formats ? " FORMAT (I5)" : " CONTINUE"));
    lines.push_back(references());
  }
  lines.push_back("      END");
  std::string unit;
  for (std::string& line : lines) {
    // Every generated line is well under 72 columns, so the padding count is positive. The
    // sequence field then fills columns 73-80.
    if (pick(0, 3) == 0)
      line += std::string(72 - line.size(), ' ') + "SEQ" + std::to_string(pick(10000, 99999));
    // About one line in four ends with CR LF.
    unit += line + (pick(0, 3) == 0 ? "\r\n" : "\n");
  }
  return unit;
}

TEST(RenumberProperties, GeneratedUnits) {
  // A fixed seed makes the 200 units, and their options, the same on every run.
  std::mt19937 random(20261214);
  std::string all;
  for (int number = 1; number <= 200; ++number) {
    const std::string unit = generated_unit(random, number);
    all += unit;
    // start is at most 1000 and step at most 100, with at most 12 definitions. The largest label
    // is 1000 + 11*100 = 2100, so no unit is ever refused for exceeding five digits.
    const RenumberOptions options{
        static_cast<LabelValue>(std::uniform_int_distribution<int>(1, 1000)(random)),
        static_cast<LabelValue>(std::uniform_int_distribution<int>(1, 100)(random))};
    // The unit's text is part of the trace name, so a failure shows the source that caused it.
    expect_renumbered_faithfully("unit " + std::to_string(number) + ":\n" + unit, unit, options);
    // Stops at the first fatal failure instead of reporting the rest of the 200 units.
    if (HasFatalFailure()) return;
  }
  // The concatenated units are renumbered as one file, where each unit counts from start again.
  expect_renumbered_faithfully("all units", all, {});
}

}  // namespace
