/*
 * Builds the eight marks that go under a category name and writes them as one record after a
 * "(Dummy)" or "(Quasi-dummy)" label. UNDERLINE fills the marks in place, and write_underline_row
 * passes each mark to an 8A1 layout that starts at column 41.
 */
#include "tabvar/report/underline.h"

#include <algorithm>
#include <vector>

namespace tabvar {

void UNDERLINE(std::int32_t type_code, std::string_view name, UnderlineMarks& marks) {
  int last = 1;
  // Only the first min(name size, 8) characters are scanned, so a longer name is judged by its
  // first eight.
  for (int position = static_cast<int>(std::min(name.size(), marks.size())); position > 0;
       --position) {
    if (name[position - 1] != ' ') {
      last = position;
      break;
    }
  }
  const char mark = type_code == 3 ? '=' : '-';
  for (int i = 0; i < last; ++i) marks[i] = mark;
}

void write_underline_row(record_io::RecordWriter& out, std::int32_t type_code,
                         std::string_view name) {
  static const record_io::Layout kQuasiDummy =
      record_io::compile_layout("(3X,'(Quasi-dummy)',T41,8A1)");
  static const record_io::Layout kDummy = record_io::compile_layout("(3X,'(Dummy)',T41,8A1)");
  UnderlineMarks marks;
  marks.fill(' ');
  if (type_code > 1) UNDERLINE(type_code, name, marks);
  if (type_code != 2 && type_code != 3) return;

  std::vector<record_io::Value> values;
  // Each mark becomes a one-character value for one A1 field; the views point into marks, which
  // outlives the write below.
  for (const char& mark : marks) values.emplace_back(std::string_view(&mark, 1));
  record_io::write_records(out, type_code == 2 ? kQuasiDummy : kDummy, values);
}

}  // namespace tabvar
