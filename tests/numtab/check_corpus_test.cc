// The label analysis of real sources: routines of the reference BLAS
// (fixtures/blas, under the LICENSE kept beside them). Each file is one
// clean unit; its labels and references were read off the file by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "numtab/check/source_analysis.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace {

using numtab::check::LabelValue;
using numtab::check::ReferenceKind;
using numtab::check::SourceAnalysis;

SourceAnalysis analyse_fixture(const std::string& name) {
  const std::string path = std::string(TESTS_DIR) + "/numtab/fixtures/blas/" + name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  record_io::RecordSource reader(std::make_unique<record_io::MemorySource>(bytes.str()), name);
  return numtab::check::analyse_source(reader);
}

struct Def {
  LabelValue label;
  std::int64_t line;
  std::int32_t column;
  bool is_format;
  bool operator==(const Def&) const = default;
};

void PrintTo(const Def& def, std::ostream* out) {
  *out << "{" << def.label << " at " << def.line << ":" << def.column
       << (def.is_format ? " format}" : "}");
}

struct Ref {
  LabelValue label;
  std::int64_t line;
  std::int32_t column;
  ReferenceKind kind;
  bool operator==(const Ref&) const = default;
};

void PrintTo(const Ref& ref, std::ostream* out) {
  *out << "{" << ref.label << " at " << ref.line << ":" << ref.column << " kind "
       << static_cast<int>(ref.kind) << "}";
}

struct CorpusFile {
  const char* name;
  std::int64_t first_line;  // SUBROUTINE, after the documentation comments
  std::int64_t last_line;   // END
  std::vector<Def> definitions;
  std::vector<Ref> references;
};

constexpr ReferenceKind kDo = ReferenceKind::do_loop;

const std::vector<CorpusFile> kCorpus = {
    // WRITE( *, FMT = 9999 ) and a FORMAT continued on line 83.
    {"xerbla.f", 59, 87, {{9999, 82, 2, true}}, {{9999, 78, 23, ReferenceKind::format}}},
    // Two pairs of nested DO loops ending on CONTINUE.
    {"dger.f",
     129,
     225,
     {{10, 198, 4, false}, {20, 201, 4, false}, {30, 215, 4, false}, {40, 218, 4, false}},
     {{20, 193, 14, kDo}, {10, 196, 22, kDo}, {40, 208, 14, kDo}, {30, 212, 22, kDo}}},
    // Four pairs of nested DO loops.
    {"dspr.f",
     126,
     259,
     {{10, 203, 4, false},
      {20, 206, 4, false},
      {30, 216, 4, false},
      {40, 220, 4, false},
      {50, 234, 4, false},
      {60, 237, 4, false},
      {70, 247, 4, false},
      {80, 251, 4, false}},
     {{20, 196, 18, kDo},
      {10, 200, 26, kDo},
      {40, 209, 18, kDo},
      {30, 213, 26, kDo},
      {60, 227, 18, kDo},
      {50, 231, 26, kDo},
      {80, 240, 18, kDo},
      {70, 244, 26, kDo}}},
    // No labels at all: DO ... END DO, IF ... END IF, and a DATA statement
    // with digits after its slash.
    {"drotm.f", 99, 205, {}, {}},
};

TEST(CheckCorpus, BlasRoutinesAreCleanUnits) {
  for (const CorpusFile& file : kCorpus) {
    SCOPED_TRACE(file.name);
    const SourceAnalysis analysis = analyse_fixture(file.name);
    for (const auto& finding : analysis.findings)
      ADD_FAILURE() << "finding at " << finding.at.line << ":" << finding.at.column << ": "
                    << numtab::check::finding_message(finding);
    ASSERT_EQ(analysis.units.size(), 1u);
    const auto& unit = analysis.units[0];
    EXPECT_EQ(unit.first_line, file.first_line);
    EXPECT_EQ(unit.last_line, file.last_line);
    std::vector<Def> definitions;
    for (const auto& d : unit.definitions)
      definitions.push_back({d.label, d.at.line, d.at.column, d.is_format});
    EXPECT_EQ(definitions, file.definitions);
    std::vector<Ref> references;
    for (const auto& r : unit.references)
      references.push_back({r.label, r.at.line, r.at.column, r.kind});
    EXPECT_EQ(references, file.references);
  }
}

// The files one after the other are as many units, each with its own
// labels: dger's 10 and dspr's 10 are no duplicate.
TEST(CheckCorpus, ConcatenatedRoutinesAreSeparateUnits) {
  std::string all;
  std::vector<std::int64_t> offsets;  // lines before each file
  std::int64_t lines = 0;
  for (const CorpusFile& file : kCorpus) {
    const std::string path = std::string(TESTS_DIR) + "/numtab/fixtures/blas/" + file.name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    offsets.push_back(lines);
    all += text;
    lines += std::count(text.begin(), text.end(), '\n');
  }
  record_io::RecordSource reader(std::make_unique<record_io::MemorySource>(all), "all");
  const SourceAnalysis analysis = numtab::check::analyse_source(reader);
  EXPECT_TRUE(analysis.findings.empty());
  ASSERT_EQ(analysis.units.size(), kCorpus.size());
  for (std::size_t i = 0; i < kCorpus.size(); ++i) {
    SCOPED_TRACE(kCorpus[i].name);
    const auto& unit = analysis.units[i];
    // The comments before a SUBROUTINE belong to no unit's statements.
    EXPECT_EQ(unit.first_line, offsets[i] + kCorpus[i].first_line);
    EXPECT_EQ(unit.last_line, offsets[i] + kCorpus[i].last_line);
    EXPECT_EQ(unit.definitions.size(), kCorpus[i].definitions.size());
    EXPECT_EQ(unit.references.size(), kCorpus[i].references.size());
  }
}

}  // namespace
