// Whole numtab runs over several files, in-process through
// run_numtab_files with files in memory, and the built program's command
// line run as a process. Expected texts are worked out by hand; the
// listing of one file is what run_listing writes for it alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "numtab/listing/listing.h"
#include "numtab/options.h"
#include "numtab/run.h"
#include "record_io/streams.h"

namespace {

// Exit status and the bytes captured from standard output and standard error.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The sources of a run: named files and standard input.
struct Inputs {
  // Files that can be opened by name. A name that was never added, such as "missing.f", fails to
  // open with "No such file or directory".
  record_io::MemoryFileSystem files;
  std::string standard_input;

  void add(const std::string& name, const std::string& bytes) { files.add(name, bytes); }
};

// Copies the standard-input text into the factory lambda, so each call gets a fresh MemorySource
// over the same bytes. `terminal` tells the run whether standard error is a terminal, which
// decides whether progress is drawn.
Outcome run_files(const numtab::NumtabOptions& options, Inputs& inputs, bool terminal = false) {
  record_io::StringSink out;
  record_io::StringSink err;
  const std::string input = inputs.standard_input;
  const numtab::NumtabStreams streams{
      inputs.files, [input] { return std::make_unique<record_io::MemorySource>(input); }, out, err,
      terminal};
  // The status and both sinks' bytes are returned together, so callers compare all three.
  const int status = numtab::run_numtab_files(options, streams);
  return {status, out.bytes(), err.bytes()};
}

// Sets only the file names and the number of workers; every other option keeps its default value.
numtab::NumtabOptions options_for(std::vector<std::string> files, unsigned jobs = 1) {
  numtab::NumtabOptions options;
  options.files = std::move(files);
  options.jobs = jobs;
  return options;
}

// The listing a one-file run writes for `source`.
std::string listing_alone(const std::string& source) {
  record_io::StringSink out;
  record_io::StringSink err;
  // This is the reference for one file's part of a multi-file listing. It requires status 0 and
  // nothing on standard error.
  const int status =
      numtab::run_listing(std::make_unique<record_io::MemorySource>(source), out, err);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err.bytes(), "");
  return out.bytes();
}

std::string header(const std::string& name) {
  // Ends with CRLF, like the listing's own lines.
  return "==> " + name + " <==\r\n";
}

std::string lines(const std::vector<std::string>& records) {
  std::string text;
  // Input records end with LF only; the CRLF endings belong to the listing output.
  for (const std::string& record : records) text += record + "\n";
  return text;
}

// Sources with a known number of findings for --check.
const std::string kClean =
    lines({"      PROGRAM C", "   10 CONTINUE", "      GO TO 10", "      END"});
// Label 10 is defined but never used: a warning.
const std::string kWarning = lines({"      PROGRAM W", "   10 CONTINUE", "      END"});
// GO TO a label the unit does not define: an error.
const std::string kError = lines({"      GO TO 20", "      END"});

// A source with `modules` modules of varying length and labels; `ended`
// false leaves the last module without its end line.
std::string generated_source(int seed, int modules, bool ended) {
  std::string text;
  for (int m = 0; m < modules; ++m) {
    text += "      SUBROUTINE S" + std::to_string(seed) + "M" + std::to_string(m) + "\n";
    // Worked example: seed 3, module 0 gives 111 % 60 + 60 = 111 statements. Larger seeds give
    // longer modules.
    const int statements = (seed * 37 + m * 11) % 60 + seed * 20;
    for (int i = 0; i < statements; ++i) {
      if (i % 3 == 0) {
        // The value is taken modulo 99999 and then 1 is added, so it lies in 1-99999 and has at
        // most five digits. That keeps 5 - label.size() from underflowing. Example: seed 3, m 0, i
        // 0 gives 393 + 1 = 394, written as "  394 CONTINUE".
        const std::string label = std::to_string((seed * 131 + m * 71 + i * 17) % 99999 + 1);
        text += std::string(5 - label.size(), ' ') + label + " CONTINUE\n";
      } else {
        text += "      X = X + " + std::to_string(i) + "\n";
      }
    }
    // A lower-case "end" in columns 7-9 closes a module. Leaving it off after the last module
    // makes that module unended.
    if (m + 1 < modules || ended) text += "      end\n";
  }
  return text;
}

// Twenty files, from empty to a few thousand lines, one of them standard
// input, in an order that is not the order of their names.
struct ManyFiles {
  Inputs inputs;
  std::vector<std::string> names;
  std::vector<std::string> sources;
};

ManyFiles many_files() {
  ManyFiles many;
  for (int k = 0; k < 20; ++k) {
    // k 0 is an empty file. Modules per file cycle from 1 to 6. Files with k % 4 == 3 (3, 7, 11,
    // 15, 19) leave their last module without an end line.
    const std::string source = k == 0 ? "" : generated_source(k, k % 6 + 1, k % 4 != 3);
    // 7 and 20 are coprime, so (k * 7) % 20 gives twenty distinct names in a shuffled order: f0,
    // f7, f14, f1, and so on.
    std::string name = "src/f" + std::to_string((k * 7) % 20) + ".f";
    // k 7's name would be f9; it becomes "-" and its source becomes standard input.
    if (k == 7) {
      many.inputs.standard_input = source;
      name = "-";
    } else {
      many.inputs.add(name, source);
    }
    many.names.push_back(name);
    many.sources.push_back(source);
  }
  return many;
}

TEST(NumtabDriver, ListingOfSeveralFilesIsEachOneFileListingAfterItsHeader) {
  ManyFiles many = many_files();
  std::string expected;
  for (std::size_t k = 0; k < many.names.size(); ++k) {
    // Standard input is headed "<stdin>", not "-".
    expected += header(many.names[k] == "-" ? "<stdin>" : many.names[k]);
    expected += listing_alone(many.sources[k]);
  }
  // The concatenation holds listings of real size, not just the headers.
  ASSERT_GT(expected.size(), 20000u);
  // Standard error: the warnings of each file run alone (some of the
  // generated sources end inside a module), in the order of the files.
  std::string warnings;
  // Each file is run alone and its standard error kept. The multi-file run must print the same
  // text, file by file in the order named, whatever the number of workers.
  for (const std::string& name : many.names) {
    warnings += run_files(options_for({name}), many.inputs).err;
  }
  // 1, 2, 3 and 8 workers must all give identical bytes on both streams.
  for (const unsigned jobs : {1u, 2u, 3u, 8u}) {
    const Outcome run = run_files(options_for(many.names, jobs), many.inputs);
    EXPECT_EQ(run.status, 0) << "-j " << jobs;
    EXPECT_EQ(run.err, warnings) << "-j " << jobs;
    // The comparison is made with == inside EXPECT_TRUE, so a failure prints the short message
    // rather than both listings of over 20000 bytes.
    EXPECT_TRUE(run.out == expected) << "-j " << jobs << ": the listing differs";
  }
}

// One file, named or standard input, is listed without a header, as
// before there were several; no file at all is standard input.
TEST(NumtabDriver, OneFileHasNoHeader) {
  const std::string source = generated_source(3, 2, true);
  Inputs inputs;
  inputs.add("one.f", source);
  inputs.standard_input = source;
  const std::string expected = listing_alone(source);
  ASSERT_NE(expected, "");
  // A named file, "-", and no names at all (which reads standard input) must each give the plain
  // one-file listing.
  for (const auto& names : {std::vector<std::string>{"one.f"}, std::vector<std::string>{"-"},
                            std::vector<std::string>{}}) {
    for (const unsigned jobs : {1u, 4u}) {
      const Outcome run = run_files(options_for(names, jobs), inputs);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, expected) << names.size() << " names, -j " << jobs;
    }
  }
}

TEST(NumtabDriver, StandardInputNamedInTheMiddleIsListedThere) {
  Inputs inputs;
  inputs.add("a.f", "      PROGRAM A\n   10 CONTINUE\n      end\n");
  inputs.add("b.f", "      PROGRAM B\n      end\n");
  inputs.standard_input = "      PROGRAM S\n   20 CONTINUE\n   30 CONTINUE\n      end\n";
  const Outcome run = run_files(options_for({"a.f", "-", "b.f"}, 2), inputs);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Every file's listing ends with this rule, the last file's included: CRLF, 70 '=' signs, then
  // an empty line.
  const std::string rule = "\r\n" + std::string(70, '=') + "\r\n\r\n";
  // The module header is 79 characters wide. "MODULE   1 : " (13) plus "PROGRAM A" (9) plus 57
  // blanks is 79, as the fixture's 13 + 12 + 54 also shows. The line count includes the end line.
  const std::string expected =
      "==> a.f <==\r\n"
      "MODULE   1 : PROGRAM A" +
      std::string(57, ' ') +
      "\r\n"
      "\r\nNUMBER OF LINES IN MODULE:    3\r\n"
      "\r\nNUMBER OF LABELS USED    :    1\r\n\r\n"
      "     10\r\n" +
      rule +
      "==> <stdin> <==\r\n"
      "MODULE   1 : PROGRAM S" +
      std::string(57, ' ') +
      "\r\n"
      "\r\nNUMBER OF LINES IN MODULE:    4\r\n"
      "\r\nNUMBER OF LABELS USED    :    2\r\n\r\n"
      "     20     30\r\n" +
      rule +
      "==> b.f <==\r\n"
      "MODULE   1 : PROGRAM B" +
      std::string(57, ' ') +
      "\r\n"
      "\r\nNUMBER OF LINES IN MODULE:    2\r\n"
      "\r\nNUMBER OF LABELS USED    :    0\r\n\r\n" +
      rule;
  EXPECT_EQ(run.out, expected);
}

// A file that cannot be opened is said, and the other files are done:
// under --check as a finding counted in the totals, otherwise on standard
// error; the status is 2; in every mode and for any number of workers.
TEST(NumtabDriver, MissingFileIsSaidAndTheOtherFilesAreDone) {
  // b.f references label 10 and never defines it, giving one error. c.f defines 10 and never uses
  // it, giving one warning. a.f and d.f are clean.
  const std::vector<std::string> sources = {kClean, lines({"      GO TO 10", "      END"}),
                                            kWarning, kClean};
  Inputs inputs;
  inputs.add("a.f", sources[0]);
  inputs.add("b.f", sources[1]);
  inputs.add("c.f", sources[2]);
  inputs.add("d.f", sources[3]);
  const std::vector<std::string> names = {"a.f", "b.f", "missing.f", "c.f", "d.f"};
  const std::string listed = header("a.f") + listing_alone(sources[0]) + header("b.f") +
                             listing_alone(sources[1]) + header("c.f") + listing_alone(sources[2]) +
                             header("d.f") + listing_alone(sources[3]);
  // Findings keep the order of the named files. missing.f's finding has no line or column and sits
  // in its place between b.f and c.f.
  const std::string checked =
      "b.f:1:13: error: label 10 is referenced but not defined in this unit\n"
      "missing.f: error: cannot open: No such file or directory\n"
      "c.f:2:4: warning: label 10 is never referenced in this unit\n";
  const std::string diagnostic =
      "numtab: cannot open file: file \"missing.f\": No such file or directory\n";
  for (const bool check : {false, true}) {
    for (const unsigned jobs : {1u, 2u, 8u}) {
      numtab::NumtabOptions options = options_for(names, jobs);
      options.check = check;
      // With warnings off, the expected check output still has c.f's warning finding and the
      // summary still counts it.
      options.warnings = false;
      const Outcome run = run_files(options, inputs);
      // The unopenable file makes the status 2 in every mode, even where --check alone would give
      // 1.
      EXPECT_EQ(run.status, 2) << check << " -j " << jobs;
      EXPECT_EQ(run.out, check ? checked : listed) << check << " -j " << jobs;
      // The two errors are b.f's undefined label and missing.f's unreadable-file finding.
      EXPECT_EQ(run.err, check ? "numtab: 2 errors, 1 warning\n" : diagnostic);
    }
  }
  // In JSON the file has its finding (no line, no column) and its error.
  numtab::NumtabOptions options = options_for(names, 3);
  options.check = true;
  options.format = numtab::OutputFormat::json;
  const Outcome run = run_files(options, inputs);
  EXPECT_EQ(run.status, 2);
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["errors"], 2);
  ASSERT_EQ(document["files"].size(), 5u);
  // missing.f is the third name, so it is files[2]. Its finding has null line, column and label,
  // and its error text is repeated at file level.
  EXPECT_EQ(document["files"][2], nlohmann::json::parse(R"({"name": "missing.f",
      "findings": [{"file": "missing.f", "line": null, "column": null, "severity": "error",
                    "code": "unreadable-file",
                    "message": "cannot open: No such file or directory", "label": null}],
      "error": "cannot open: No such file or directory"})"));
  // c.f was read, so it has no "error" key.
  EXPECT_FALSE(document["files"][3].contains("error"));
}

// The listing of an unreadable file is nothing; in JSON, no modules and
// the error.
TEST(NumtabDriver, MissingFileFirstOrAloneIsOnlyOnStandardError) {
  Inputs inputs;
  const std::string source = generated_source(1, 1, true);
  inputs.add("a.f", source);
  for (const auto& names :
       {std::vector<std::string>{"missing.f"}, std::vector<std::string>{"missing.f", "a.f"}}) {
    const Outcome run = run_files(options_for(names, 2), inputs);
    EXPECT_EQ(run.status, 2);
    // A name that fails to open gets no header and no listing. With a.f also named there are two
    // names, so a.f's listing is headed.
    EXPECT_EQ(run.out, names.size() > 1 ? header("a.f") + listing_alone(source) : "");
    EXPECT_EQ(run.err, "numtab: cannot open file: file \"missing.f\": No such file or directory\n");
  }
  numtab::NumtabOptions options = options_for({"missing.f"});
  options.format = numtab::OutputFormat::json;
  const Outcome run = run_files(options, inputs);
  EXPECT_EQ(run.status, 2);
  // In JSON an unopenable file still appears, with an empty "modules" array and its error.
  EXPECT_EQ(nlohmann::json::parse(run.out)["files"],
            nlohmann::json::parse(R"([{"name": "missing.f", "modules": [],
                                       "error": "cannot open: No such file or directory"}])"));
}

TEST(NumtabDriver, CheckStatusAndSummaryCountErrorsAndWarnings) {
  Inputs inputs;
  inputs.add("clean.f", kClean);
  inputs.add("warn.f", kWarning);
  inputs.add("err.f", kError);
  inputs.standard_input = kError;
  const std::string warned = "warn.f:2:4: warning: label 10 is never referenced in this unit\n";
  const std::string erred =
      "err.f:1:13: error: label 20 is referenced but not defined in this unit\n";
  const struct {
    std::vector<std::string> names;
    int status;
    std::string out;
    std::string summary;
  } cases[] = {
      {{"clean.f"}, 0, "", "numtab: 0 errors, 0 warnings\n"},
      {{"warn.f"}, 0, warned, "numtab: 0 errors, 1 warning\n"},
      {{"err.f"}, 1, erred, "numtab: 1 error, 0 warnings\n"},
      {{"warn.f", "clean.f", "warn.f"}, 0, warned + warned, "numtab: 0 errors, 2 warnings\n"},
      {{"err.f", "warn.f", "-"},
       1,
       erred + warned +
           "<stdin>:1:13: error: label 20 is referenced but not defined in this unit\n",
       "numtab: 2 errors, 1 warning\n"},
  };
  for (const auto& c : cases) {
    for (const unsigned jobs : {1u, 3u}) {
      numtab::NumtabOptions options = options_for(c.names, jobs);
      options.check = true;
      const Outcome run = run_files(options, inputs);
      EXPECT_EQ(run.status, c.status) << c.summary;
      EXPECT_EQ(run.out, c.out) << c.summary;
      EXPECT_EQ(run.err, c.summary);
    }
  }
}

// --xref alone reports no findings, counts nothing and does not fail on
// what --check would call an error.
TEST(NumtabDriver, CrossReferenceAloneHasNoFindingsNorSummary) {
  Inputs inputs;
  inputs.add("err.f", kError);
  numtab::NumtabOptions options = options_for({"err.f"});
  options.xref = true;
  const Outcome run = run_files(options, inputs);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The cross-reference table lists label 20 as "not defined" but raises no finding, so there is
  // no summary line and the status stays 0.
  EXPECT_EQ(run.out,
            "err.f: unit 1, lines 1-2\n"
            "  label  defined         referenced on lines\n"
            "     20  not defined     1\n"
            "\n");
}

TEST(NumtabDriver, CheckAndCrossReferenceOfTwoFiles) {
  Inputs inputs;
  // Columns: "IF (I - 2) 10, 10, 40" has its labels at 18, 22 and 26;
  // "GO TO 20" its label at 13; "WRITE (6, 20) I" its format at 17.
  inputs.add("a.f", lines({"      PROGRAM A",              // 1
                           "      DO 10 I = 1, 3",         // 2
                           "      IF (I - 2) 10, 10, 40",  // 3
                           "      GO TO 20",               // 4
                           "   10 CONTINUE",               // 5
                           "   20 FORMAT (I5)",            // 6
                           "   30 WRITE (6, 20) I",        // 7
                           "      END"}));                 // 8
  // Two units; "READ (5, 100, END=99) X" has 100 at 16 and 99 at 25.
  inputs.add("b.f", lines({"      SUBROUTINE B",             // 1
                           "      RETURN",                   // 2
                           "      END",                      // 3
                           "      FUNCTION C(X)",            // 4
                           "      READ (5, 100, END=99) X",  // 5
                           "   99 C = 0.0",                  // 6
                           "      end"}));                   // 7
  const std::string expected =
      "a.f: unit 1, lines 1-8\n"
      "  label  defined         referenced on lines\n"
      "     10  line 5          2 3\n"
      "     20  line 6 FORMAT   4 7\n"
      "     30  line 7          none\n"
      "     40  not defined     3\n"
      "\n"
      "a.f:3:26: error: label 40 is referenced but not defined in this unit\n"
      "a.f:4:13: error: label 20 is a FORMAT statement, not the target of a GO TO\n"
      "a.f:7:4: warning: label 30 is never referenced in this unit\n"
      "b.f: unit 1, lines 1-3\n"
      "  no labels\n"
      "\n"
      "b.f: unit 2, lines 4-7\n"
      "  label  defined         referenced on lines\n"
      "     99  line 6          5\n"
      "    100  not defined     5\n"
      "\n"
      "b.f:5:16: error: label 100 is referenced but not defined in this unit\n";
  // One and two workers must give the same bytes.
  for (const unsigned jobs : {1u, 2u}) {
    numtab::NumtabOptions options = options_for({"a.f", "b.f"}, jobs);
    options.check = true;
    options.xref = true;
    const Outcome run = run_files(options, inputs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected) << "-j " << jobs;
    EXPECT_EQ(run.err, "numtab: 3 errors, 1 warning\n");
  }
}

TEST(NumtabDriver, JsonOfCheckAndCrossReference) {
  Inputs inputs;
  inputs.add("w.f", kWarning);
  inputs.standard_input = kError;
  // "-" is named first, so standard input is files[0] even with two workers.
  numtab::NumtabOptions options = options_for({"-", "w.f"}, 2);
  options.check = true;
  options.xref = true;
  options.format = numtab::OutputFormat::json;
  const Outcome run = run_files(options, inputs);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "numtab: 1 error, 1 warning\n");
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["format"], "numtab");
  EXPECT_EQ(document["format_version"], 1);
  EXPECT_EQ(document["check"], true);
  EXPECT_EQ(document["xref"], true);
  EXPECT_EQ(document["errors"], 1);
  EXPECT_EQ(document["warnings"], 1);
  ASSERT_EQ(document["files"].size(), 2u);

  const nlohmann::json& in = document["files"][0];
  EXPECT_EQ(in["name"], "<stdin>");
  ASSERT_EQ(in["units"].size(), 1u);
  EXPECT_EQ(in["units"][0]["first_line"], 1);
  EXPECT_EQ(in["units"][0]["last_line"], 2);
  ASSERT_EQ(in["units"][0]["labels"].size(), 1u);
  const nlohmann::json& label = in["units"][0]["labels"][0];
  EXPECT_EQ(label["label"], 20);
  // An undefined label has a null "definition", not an absent one.
  EXPECT_TRUE(label["definition"].is_null());
  EXPECT_EQ(label["references"],
            nlohmann::json::parse(R"([{"line": 1, "column": 13, "kind": "go_to"}])"));
  ASSERT_EQ(in["findings"].size(), 1u);
  EXPECT_EQ(in["findings"][0]["file"], "<stdin>");
  EXPECT_EQ(in["findings"][0]["severity"], "error");
  EXPECT_EQ(in["findings"][0]["code"], "undefined-label");
  EXPECT_EQ(in["findings"][0]["label"], 20);

  const nlohmann::json& w = document["files"][1];
  EXPECT_EQ(w["name"], "w.f");
  ASSERT_EQ(w["units"][0]["labels"].size(), 1u);
  EXPECT_EQ(w["units"][0]["labels"][0]["definition"],
            nlohmann::json::parse(R"({"line": 2, "column": 4, "format": false})"));
  // A label that is never referenced has an empty "references" array, not null.
  EXPECT_EQ(w["units"][0]["labels"][0]["references"], nlohmann::json::array());
  ASSERT_EQ(w["findings"].size(), 1u);
  EXPECT_EQ(w["findings"][0]["line"], 2);
  EXPECT_EQ(w["findings"][0]["column"], 4);
  EXPECT_EQ(w["findings"][0]["severity"], "warning");
  EXPECT_EQ(w["findings"][0]["code"], "unreferenced-label");
}

TEST(NumtabDriver, JsonOfTheListing) {
  Inputs inputs;
  // The first line has trailing blanks, and the second module has no end line.
  inputs.add("m.f", lines({"      SUBROUTINE A   ", "   20 CONTINUE", "  010 CONTINUE", "      end",
                           "      FUNCTION B(X)", "      Y = 1"}));
  numtab::NumtabOptions options = options_for({"m.f"});
  options.format = numtab::OutputFormat::json;
  const Outcome run = run_files(options, inputs);
  EXPECT_EQ(run.status, 0);
  // The warning names record 5, where module 2 starts. It counts the module's 2 lines to the end
  // of the input at record 6.
  EXPECT_EQ(run.err,
            "numtab: warning: m.f, record 5: module 2 (2 lines, to the end of the input at record "
            "6) has no end line (lower-case 'end' in columns 7-9, columns 10-11 blank): the "
            "listing gives only its header; check that the file is complete\n");
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["check"], false);
  EXPECT_EQ(document["xref"], false);
  // Without --check the document has no "errors" or "warnings" keys at all.
  EXPECT_FALSE(document.contains("errors"));
  EXPECT_FALSE(document.contains("warnings"));
  ASSERT_EQ(document["files"].size(), 1u);
  EXPECT_EQ(document["files"][0]["name"], "m.f");
  // Labels in the listing's order, byte by byte: "   20" before "  010".
  const nlohmann::json expected_modules = nlohmann::json::parse(R"json([
    {"number": 1, "first_line": "SUBROUTINE A", "lines": 4, "labelled_lines": 2,
     "labels": ["20", "010"], "ended": true},
    {"number": 2, "first_line": "FUNCTION B(X)", "lines": 2, "labelled_lines": 0,
     "labels": [], "ended": false}])json");
  EXPECT_EQ(document["files"][0]["modules"], expected_modules);
}

// Standard error on a terminal shows progress for more than 100 files
// only, each draw starting at the line's beginning, erased before the
// summary or a diagnostic and at the end.
TEST(NumtabDriver, ProgressOnATerminalForMoreThanAHundredFiles) {
  Inputs inputs;
  inputs.add("w.f", kWarning);
  // A carriage return followed by the ANSI erase-to-end-of-line sequence.
  const std::string erase = "\r\x1b[K";
  // 100 files is the largest count without progress; 101 and 150 must show it.
  for (const std::size_t count : {std::size_t{100}, std::size_t{101}, std::size_t{150}}) {
    for (const bool terminal : {false, true}) {
      numtab::NumtabOptions options = options_for(std::vector<std::string>(count, "w.f"), 3);
      options.check = true;
      const Outcome run = run_files(options, inputs, terminal);
      EXPECT_EQ(run.status, 0);
      const std::string summary = "numtab: 0 errors, " + std::to_string(count) + " warnings\n";
      if (!terminal || count <= 100) {
        EXPECT_EQ(run.err, summary) << count << " files, terminal " << terminal;
        continue;
      }
      ASSERT_TRUE(run.err.ends_with(erase + summary)) << run.err;
      // Strips the final erase and the summary, leaving only the progress draws.
      const std::string drawn = run.err.substr(0, run.err.size() - erase.size() - summary.size());
      ASSERT_TRUE(drawn.starts_with(erase)) << drawn;
      // Every draw is "numtab: K of N files", K growing up to N at most.
      std::size_t previous = 0;
      std::size_t at = 0;
      while (at < drawn.size()) {
        ASSERT_EQ(drawn.compare(at, erase.size(), erase), 0) << drawn.substr(at);
        // The draws are split at each erase sequence; every piece is one "numtab: K of N files"
        // text.
        const std::size_t next = drawn.find(erase, at + erase.size());
        const std::string line =
            drawn.substr(at + erase.size(),
                         next == std::string::npos ? std::string::npos : next - at - erase.size());
        const std::string tail = " of " + std::to_string(count) + " files";
        ASSERT_TRUE(line.starts_with("numtab: ") && line.ends_with(tail)) << line;
        // Skips the 8 bytes of "numtab: " and the tail. Example: "numtab: 37 of 150 files" is 23
        // bytes, the tail " of 150 files" is 13, so 23 - 8 - 13 = 2 bytes give "37".
        const std::size_t done = std::stoul(line.substr(8, line.size() - 8 - tail.size()));
        // K must strictly grow between draws, so no count is drawn twice.
        EXPECT_GT(done, previous);
        EXPECT_LE(done, count);
        previous = done;
        at = next == std::string::npos ? drawn.size() : next;
      }
    }
  }
}

TEST(NumtabDriver, ProgressIsErasedBeforeTheDiagnosticOfAMissingFile) {
  Inputs inputs;
  inputs.add("a.f", generated_source(1, 1, true));
  std::vector<std::string> names(150, "a.f");
  // The unopenable file is placed well inside the list, so progress has been drawn before its
  // diagnostic.
  names[120] = "missing.f";
  const Outcome run = run_files(options_for(names, 4), inputs, true);
  EXPECT_EQ(run.status, 2);
  const std::string erase = "\r\x1b[K";
  ASSERT_TRUE(run.err.starts_with(erase + "numtab: ")) << run.err;
  // The diagnostic on a line of its own, the progress erased before it and
  // drawn again after it, and erased at the end.
  const std::string diagnostic =
      erase + "numtab: cannot open file: file \"missing.f\": No such file or directory\n";
  const std::size_t at = run.err.find(diagnostic);
  ASSERT_NE(at, std::string::npos) << run.err;
  // The first newline on standard error ends the diagnostic. So no progress line was ever left
  // unerased with a newline of its own, and nothing else wrote one.
  EXPECT_EQ(run.err.find('\n'), at + diagnostic.size() - 1) << "one line only: " << run.err;
  // After the diagnostic, the progress is drawn again from the start of the line.
  EXPECT_TRUE(run.err.substr(at + diagnostic.size()).starts_with(erase + "numtab: ")) << run.err;
  // There is no summary without --check, so standard error ends with the final erase.
  EXPECT_TRUE(run.err.ends_with(erase)) << run.err;
}

// Standard output refusing writes is fatal: one diagnostic line, after
// the progress line is erased.
TEST(NumtabDriver, FullStandardOutputEndsTheRunWithOneLine) {
  Inputs inputs;
  inputs.add("a.f", generated_source(2, 2, true));
  for (const bool terminal : {false, true}) {
    for (const unsigned jobs : {1u, 4u}) {
      // Built with 5000. The test requires that the listing of 150 copies of a.f has writes to
      // standard output refused along the way.
      record_io::StringSink out(5000);
      record_io::StringSink err;
      const numtab::NumtabStreams streams{
          inputs.files, [] { return std::make_unique<record_io::MemorySource>(""); }, out, err,
          terminal};
      const int status = numtab::run_numtab_files(
          options_for(std::vector<std::string>(150, "a.f"), jobs), streams);
      // A refused write to standard output gives status 1.
      EXPECT_EQ(status, 1);
      const std::string erase = "\r\x1b[K";
      const std::size_t last_erase = err.bytes().rfind(erase);
      // The erase sequence appears exactly when standard error is a terminal.
      ASSERT_EQ(last_erase == std::string::npos, !terminal) << err.bytes();
      const std::string diagnostic =
          terminal ? err.bytes().substr(last_erase + erase.size()) : err.bytes();
      EXPECT_TRUE(diagnostic.starts_with("numtab: ")) << err.bytes();
      // A single line: its only newline is the last byte.
      EXPECT_EQ(diagnostic.find('\n'), diagnostic.size() - 1) << err.bytes();
    }
  }
}

// The built program's command line.

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Nothing is checked. A file that failed to open reads as the empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs numtab with `arguments` (shell words) in a scratch directory that
// holds `a.f`, standard input from an empty file.
Outcome run_binary(const std::string& arguments) {
  // The base name includes the test's name, so each test writes its own files in the temporary
  // directory. That is why the command lines below name "numtab_driver_<test>.a.f".
  const std::string base = testing::TempDir() + "numtab_driver_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
  {
    // An empty file for standard input. The braces close both streams, so the files are complete
    // before the command runs.
    std::ofstream in(base + ".in", std::ios::binary);
    std::ofstream source(base + ".a.f", std::ios::binary);
    source << kError;
  }
  // The command changes into the temporary directory so the relative file names in `arguments`
  // resolve there. Both output streams are sent to files.
  const std::string command = std::string("cd '") + testing::TempDir() + "' && '" + NUMTAB_BIN +
                              "' " + arguments + " < '" + base + ".in' > '" + base + ".out' 2> '" +
                              base + ".err'";
  const int raw = std::system(command.c_str());
  // -1 stands for a run that did not exit normally, for example one killed by a signal.
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return {status, slurp(base + ".out"), slurp(base + ".err")};
}

// Refused before any file is read: status 2, one line on standard error
// naming what was wrong, nothing on standard output.
TEST(NumtabDriverBinary, WrongCommandLinesAreUsageErrors) {
  // `named` is a text that the one-line error must contain. The cases are: an unknown option, a
  // bad format value, zero workers, and --format and -j each given without a value at the end.
  const struct {
    const char* arguments;
    const char* named;
  } cases[] = {
      {"--frob numtab_driver_WrongCommandLinesAreUsageErrors.a.f", "--frob"},
      {"--format xml --check numtab_driver_WrongCommandLinesAreUsageErrors.a.f", "xml"},
      {"--check -j 0 numtab_driver_WrongCommandLinesAreUsageErrors.a.f", "jobs"},
      {"--check numtab_driver_WrongCommandLinesAreUsageErrors.a.f --format", "--format"},
      {"--check -j", "jobs"},
  };
  for (const auto& c : cases) {
    const Outcome run = run_binary(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
}

TEST(NumtabDriverBinary, HelpNamesTheOptionsAndVersionTheNumber) {
  const Outcome help = run_binary("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // Checks a sample of texts that --help must contain: options, the json format, FILE and the
  // exit-status section.
  for (const char* text : {"--check", "--xref", "--format", "json", "-j", "FILE", "Exit status"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  const Outcome version = run_binary("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  // The version line is the program name and the build's PROJECT_VERSION_TEXT.
  EXPECT_EQ(version.out, std::string("numtab ") + PROJECT_VERSION_TEXT + "\n");
}

// The program itself: a file on disk, --check's findings and status.
TEST(NumtabDriverBinary, ChecksAFileOnDisk) {
  // run_binary wrote kError as the source. In "      GO TO 20" the label starts at column 13: six
  // blanks, "GO" in 7-8, a blank, "TO" in 10-11, and a blank in 12.
  const Outcome run = run_binary("--check -j 2 numtab_driver_ChecksAFileOnDisk.a.f");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "numtab_driver_ChecksAFileOnDisk.a.f:1:13: error: label 20 is referenced but not "
            "defined in this unit\n");
  EXPECT_EQ(run.err, "numtab: 1 error, 0 warnings\n");
}

}  // namespace
