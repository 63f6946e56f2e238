#include "tabvar/export/json_values.h"

#include <cmath>

#include "tabvar/export/export_text.h"

namespace tabvar {

namespace {

rapidjson::SizeType size_of(std::string_view text) {
  return static_cast<rapidjson::SizeType>(text.size());
}

}  // namespace

JsonWriter::JsonWriter(std::size_t expected_size)
    : buffer_(nullptr, expected_size), writer_(buffer_) {}

void JsonWriter::key(std::string_view ascii) {
  writer_.Key(ascii.data(), size_of(ascii));
}

void JsonWriter::text(std::string_view latin1) {
  const std::string utf8 = utf8_text(latin1, ControlBytes::kept);
  writer_.String(utf8.data(), size_of(utf8));
}

void JsonWriter::word(std::string_view ascii) {
  writer_.String(ascii.data(), size_of(ascii));
}

void JsonWriter::number(double value) {
  if (std::isfinite(value)) {
    writer_.Double(value);
  } else {
    word(shortest_number(value));
  }
}

void JsonWriter::integer(std::int64_t value) {
  writer_.Int64(value);
}

void JsonWriter::cell(const ModelCell& cell) {
  switch (cell.kind) {
    case ModelCell::Kind::absent:
      null();
      return;
    case ModelCell::Kind::count:
      integer(cell.count);
      return;
    case ModelCell::Kind::fixed:
      word("fixed");
      return;
    case ModelCell::Kind::number:
      number(cell.number);
      return;
  }
  null();
}

std::string JsonWriter::finish() {
  std::string document(buffer_.GetString(), buffer_.GetSize());
  document += '\n';
  return document;
}

}  // namespace tabvar
