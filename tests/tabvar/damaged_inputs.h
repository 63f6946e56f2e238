// Clean tabvar inputs, one record of which a test damages, and a run of
// them in process: the pieces the warning and diagnostics tests share.
//
// One variant, one heteroskedasticity variable: the card on line 1, X_ref
// on line 2, HNAME on line 3, the definitions file on line 4 and the
// results file on line 5.
//   definitions.txt: blocks AGE (records 1-4) and INC (5-7), the
//   separator (8), matrices WCONT and WDIST (9-10).
//   results.txt: BETA AGE1 (records 3-4, group 1) and LOGINC (5-6, group
//   2, " nl"), WCONT (7), RHO (8), PI (9), DELTA LOGINC (10-11),
//   LAMBDA(Z) (12), LAMBDA(Y) (13), one LAMBDA(X) group (14), general
//   statistics (15), means (16).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "record_io/program.h"
#include "tabvar/run.h"
#include "tests/tabvar/input_test_helpers.h"

namespace tabvar_test {

// The fixtures without the record each keeps after its last needed one.
inline std::string without_last_line(const std::string& text) {
  const std::size_t end = text.rfind('\n', text.size() - 2);
  return text.substr(0, end + 1);
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Line `number` (1-based) of `text`.
inline std::string line_of(const std::string& text, int number) {
  return lines_of(text).at(static_cast<std::size_t>(number - 1));
}

// `text` with its line `number` (1-based) replaced by `line`.
inline std::string with_line(const std::string& text, int number, const std::string& line) {
  std::size_t start = 0;
  for (int i = 1; i < number; ++i) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  return text.substr(0, start) + line + text.substr(end);
}

struct Inputs {
  std::string standard_input =
      "&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\nresults.txt\n";
  std::string definitions = without_last_line(fixture("definitions.txt"));
  std::string results = without_last_line(fixture("results_base.txt"));
};

inline RunResult run(const Inputs& inputs, tabvar::RunOptions options = {}) {
  record_io::MemoryFileSystem files;
  files.add("definitions.txt", inputs.definitions);
  files.add("results.txt", inputs.results);
  record_io::StringSink out;
  record_io::StringSink err;
  const int status = tabvar::run_tabvar(
      std::make_unique<record_io::MemorySource>(inputs.standard_input), out, err, files, options);
  return {status, out.bytes(), err.bytes()};
}

inline tabvar::RunOptions no_warnings() {
  tabvar::RunOptions options;
  options.no_warnings = true;
  return options;
}

inline const std::string kUtf8Hint = "; convert the file with iconv -f utf-8 -t latin1";
inline const std::string kTabText =
    "a tab character in a fixed-column record counts as one column; replace tabs with blanks so "
    "that the fields stand in their columns";

}  // namespace tabvar_test
