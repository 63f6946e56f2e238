// Reads one fixed-column record and lays its fields out again, then reads
// it in place and writes its count through a prepared cell, through the
// installed record_io library only. The value also goes through E and G
// fields and a logical item, checked here against the fields worked out
// by hand (status 2 when they differ). Then values read list-directed are
// laid out.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "record_io/layout.h"
#include "record_io/list_reader.h"
#include "record_io/prepared_write.h"
#include "record_io/program.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"
#include "record_io/streams.h"

int main() {
  record_io::FdSink out(1, "standard output");
  record_io::FdSink err(2, "standard error");
  return record_io::run_program("consumer", out, err, [](record_io::RecordWriter& writer) {
    std::array<char, 8> name{};
    std::int32_t count = 0;
    double value = 0.0;
    // No decimal point in the field: its last two digits are the fraction.
    record_io::read_in_memory("SURF      42  1234567", record_io::compile_layout("(A8,I4,F9.2)"),
                              {name, count, value});
    record_io::write_records(writer, record_io::compile_layout("(1X,A8,I5,F10.2,D12.3)"),
                             {name, count, value, value});

    std::array<char, 26> written{};
    record_io::write_in_memory(written, record_io::compile_layout("(E12.4,G12.4,L2)"),
                               {value, 1.5, true});
    if (std::string_view(written.data(), written.size()) != "  0.1235E+05   1.500     T") return 2;
    record_io::write_in_memory(written, record_io::compile_layout("(RU,1PE12.4,G12.4E2,SP,L2)"),
                               {value, value, false});
    if (std::string_view(written.data(), written.size()) != "  1.2346E+04  1.2346E+04 F") return 2;

    record_io::RecordSource in(std::make_unique<record_io::MemorySource>("SURF      42  1234567\n"),
                               "memory");
    record_io::read_in_place(in);
    const record_io::InPlaceFields fields(record_io::compile_layout("(A8,I4,F9.2)"));
    if (!(fields.text(in, 0) == "SURF    ")) return 1;
    std::array<char, 9> cell{};
    record_io::PreparedWrite(record_io::compile_layout("(' [',I6,']')"))
        .write(cell, fields.integer(in, 1));
    writer.put_record(std::string_view(cell.data(), cell.size()));

    // Two copies of 7, a null value that keeps c, a quoted text.
    record_io::RecordSource list(std::make_unique<record_io::MemorySource>("2*7, , 'it''s' /\n"),
                                 "memory");
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 5;
    std::array<char, 4> word{};
    record_io::read_list(list, {a, b, c, word});
    record_io::write_records(writer, record_io::compile_layout("(3I2,1X,A4)"), {a, b, c, word});
    return 0;
  });
}
