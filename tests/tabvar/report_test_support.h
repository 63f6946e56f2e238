// Shared pieces of the report tests: tables filled by hand, an in-memory
// definitions file, the report's bytes captured from a RecordWriter, and
// small builders for expected lines (CR LF, 48-column label area).
#pragma once

#include <array>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "record_io/named_file.h"
#include "record_io/output_sinks.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"
#include "record_io/streams.h"
#include "tabvar/input/definitions_loader.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/model/build_model.h"
#include "tabvar/report/report.h"

namespace tabvar_report_test {

// A fixed-length field, blank-padded; a text too long is a test bug.
template <std::size_t N>
std::array<char, N> padded(std::string_view text) {
  if (text.size() > N) throw std::logic_error("text longer than its field: " + std::string(text));
  std::array<char, N> field = tabvar::blanks<N>();
  text.copy(field.data(), text.size());
  return field;
}

inline tabvar::Name name(std::string_view text) {
  return padded<8>(text);
}
inline tabvar::Description description(std::string_view text) {
  return padded<35>(text);
}

inline std::string sp(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}
inline std::string repeat(int count, char c) {
  return std::string(static_cast<std::size_t>(count), c);
}

// The label area of a value line: the text padded to 48 columns, so that
// the first value block starts at column 49. Counts bytes, so a label
// written with multi-byte characters would misplace every cell after it.
inline std::string label48(std::string_view text) {
  if (text.size() > 48) throw std::logic_error("label beyond column 48: " + std::string(text));
  return std::string(text) + sp(48 - static_cast<int>(text.size()));
}

inline const std::string kBlank10 = sp(10);

// The expected bytes of the given lines, each ended by CR LF.
inline std::string lines(std::initializer_list<std::string> texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes += text + "\r\n";
  return bytes;
}

// A record of the definitions file: code 1-2, name 3-10, French
// description 11-45, English description 46-80.
inline std::string definitions_record(int code, std::string_view name_text, std::string_view french,
                                      std::string_view english) {
  std::string record = code == 0 ? "  " : (code < 10 ? " " : "") + std::to_string(code);
  record += std::string(padded<8>(name_text).data(), 8);
  record += std::string(padded<35>(french).data(), 35);
  record += english;
  return record + "\n";
}

// The tables of a report test and, when a test sets one, the definitions
// file loaded into them before the model is built.
struct ReportTables : tabvar::RunTables {
  std::unique_ptr<record_io::RecordSource> definitions_file;
};

inline void set_definitions_file(ReportTables& tables, std::string text) {
  tables.definitions_file = std::make_unique<record_io::RecordSource>(
      std::make_unique<record_io::MemorySource>(std::move(text)), "file \"defs\"");
}

// The model of the tables once the blocks of their definitions file are
// loaded, as a run loads them before the results files (the tests set
// the matrices by hand).
inline tabvar::ReportModel model_of(ReportTables& tables) {
  if (tables.definitions_file != nullptr) {
    record_io::NullSink discarded;
    record_io::RecordWriter echoes(discarded);
    record_io::rewind_file(*tables.definitions_file);
    tabvar::load_definition_blocks(*tables.definitions_file, tables, echoes);
  }
  return tabvar::build_report_model(tables);
}

// The whole report of the tables, as a run writes it.
inline void write_report(ReportTables& tables, record_io::RecordWriter& out) {
  tabvar::write_report(model_of(tables), out);
}

// The body of one part (1, 2 or 3) without its title block and rules.
inline void write_part(ReportTables& tables, int part, record_io::RecordWriter& out) {
  const tabvar::ReportModel model = model_of(tables);
  tabvar::write_part_body(model.parts[static_cast<std::size_t>(part - 1)], model, out);
}

// Tables of a run with `variants` columns in the given language, every
// model type set as the run driver sets it.
inline std::unique_ptr<ReportTables> make_tables(int variants, int nvs) {
  auto tables = std::make_unique<ReportTables>();
  tables->card.NEQ = variants;
  tables->card.NVS = nvs;
  for (tabvar::Variant& variant : tables->variants) variant.MODTYP = name("   R-4.6");
  return tables;
}

// Standard output of the report, kept in memory.
class Capture {
 public:
  record_io::RecordWriter& out() { return writer_; }
  std::string bytes() {
    writer_.flush();
    return sink_.bytes();
  }

 private:
  record_io::StringSink sink_;
  record_io::RecordWriter writer_{sink_};
};

inline std::string report_fixture(const std::string& file_name) {
  const std::string path = std::string(TESTS_DIR) + "/tabvar/fixtures/report/" + file_name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tabvar_report_test
