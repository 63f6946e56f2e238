// Shared pieces of the tabvar input and driver tests: fixture files, names,
// in-process runs and the expected echo of the fixture definitions file.
#pragma once

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "record_io/record_reader.h"
#include "record_io/streams.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/run.h"

namespace tabvar_test {

inline std::string fixtures_dir() {
  return std::string(TESTS_DIR) + "/tabvar/fixtures/input";
}

inline std::string fixture(const std::string& file_name) {
  std::ifstream in(fixtures_dir() + "/" + file_name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + file_name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file system holding the named fixture files under their own names.
inline record_io::MemoryFileSystem fixture_files(std::initializer_list<std::string> names) {
  record_io::MemoryFileSystem files;
  for (const std::string& file_name : names) files.add(file_name, fixture(file_name));
  return files;
}

// An 8-character name, blank-padded as a read pads it.
inline tabvar::Name name(std::string_view text) {
  tabvar::Name padded = tabvar::blanks<8>();
  text.copy(padded.data(), padded.size());
  return padded;
}

template <std::size_t N>
std::string text(const std::array<char, N>& value) {
  return {value.data(), N};
}

inline std::string sp(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

inline std::unique_ptr<record_io::RecordSource> reader(std::string bytes,
                                                       std::string stream = "file \"test\"") {
  return std::make_unique<record_io::RecordSource>(
      std::make_unique<record_io::MemorySource>(std::move(bytes)), std::move(stream));
}

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

// Warnings about the input are silenced: these runs check the report and
// the diagnostics; the warnings have tests of their own.
inline RunResult run(std::string standard_input, record_io::FileSystem& files) {
  record_io::StringSink out;
  record_io::StringSink err;
  tabvar::RunOptions options;
  options.no_warnings = true;
  const int status =
      tabvar::run_tabvar(std::make_unique<record_io::MemorySource>(std::move(standard_input)), out,
                         err, files, options);
  return {status, out.bytes(), err.bytes()};
}

// The echo of fixtures/input/definitions.txt: per block header two empty
// lines, I5 block position, 5X, A8 name, 5X, A35 description; per category
// an empty line, 10X, I5 type, 5X, A35 description, 5X, A8 name. Block
// codes 17 and 42 are not echoed; the end records are not echoed.
inline std::string french_definitions_echo() {
  return "\r\n\r\n    1     AGE" + sp(10) +
         "Age du chef de m\xE9"
         "nage" +
         sp(14) + "\r\n" + "\r\n" + sp(14) + "0" + sp(5) + "Moins de 30 ans" + sp(20 + 5) +
         "AGE1    \r\n" + "\r\n" + sp(14) + "3" + sp(5) + "30 ans et plus" + sp(21 + 5) +
         "AGE2    \r\n" + "\r\n\r\n    2     INC" + sp(10) + "Revenu" + sp(29) + "\r\n" + "\r\n" +
         sp(14) + "2" + sp(5) + "Logarithme du revenu" + sp(15 + 5) + "LOGINC  \r\n";
}

inline std::string english_definitions_echo() {
  return "\r\n\r\n    1     AGE" + sp(10) + "Age of the household head" + sp(10) + "\r\n" + "\r\n" +
         sp(14) + "0" + sp(5) + "Under 30" + sp(27 + 5) + "AGE1    \r\n" + "\r\n" + sp(14) + "3" +
         sp(5) + "30 and over" + sp(24 + 5) + "AGE2    \r\n" + "\r\n\r\n    2     INC" + sp(10) +
         "Income" + sp(29) + "\r\n" + "\r\n" + sp(14) + "2" + sp(5) + "Log of income" + sp(22 + 5) +
         "LOGINC  \r\n";
}

// The namelist echo of CARD for the given values, NSTAT written by the caller.
inline std::string card_echo(int nbloc, int nmatr, int neq, int ndt, int nvs, int nlist,
                             const std::string& nstat_values) {
  auto line = [](const char* label, int value) {
    std::string digits = std::to_string(value);
    return std::string(" ") + label + sp(12 - static_cast<int>(digits.size())) + digits + ",\r\n";
  };
  return " &CARD\r\n" + line("NBLOC   =", nbloc) + line("NMATR   =", nmatr) +
         line("NEQ     =", neq) + line("NDT     =", ndt) + line("NVS     =", nvs) +
         line("NLIST   =", nlist) + " NSTAT   =" + nstat_values + "\r\n /\r\n";
}

}  // namespace tabvar_test
