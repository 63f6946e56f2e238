/*
 * Implements JsonWriter by forwarding each value, in call order, to a RapidJSON Writer over a
 * StringBuffer, both held in Stream and sized up front by the caller's expected_size. Callers must
 * pair each begin with its end and write key before each member's value, since the writer only
 * follows the sequence. Model texts are converted to UTF-8 before writing, and non-finite numbers
 * become strings. finish copies the buffer out.
 */
#include "tabvar/export/json_values.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

#include "tabvar/export/export_text.h"

namespace tabvar {

namespace {

rapidjson::SizeType size_of(std::string_view text) {
  return static_cast<rapidjson::SizeType>(text.size());
}

}  // namespace

struct JsonWriter::Stream {
  // buffer must be declared before writer, because the writer keeps a reference to the buffer it
  // is built from.
  explicit Stream(std::size_t expected_size) : buffer(nullptr, expected_size), writer(buffer) {}

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer;
};

JsonWriter::JsonWriter(std::size_t expected_size)
    : stream_(std::make_unique<Stream>(expected_size)) {}

JsonWriter::~JsonWriter() = default;

void JsonWriter::begin_object() {
  stream_->writer.StartObject();
}

void JsonWriter::end_object() {
  stream_->writer.EndObject();
}

void JsonWriter::begin_array() {
  stream_->writer.StartArray();
}

void JsonWriter::end_array() {
  stream_->writer.EndArray();
}

JsonWriter& JsonWriter::key(std::string_view ascii) {
  stream_->writer.Key(ascii.data(), size_of(ascii));
  return *this;
}

void JsonWriter::text(std::string_view latin1) {
  const std::string utf8 = utf8_text(latin1, ControlBytes::kept);
  stream_->writer.String(utf8.data(), size_of(utf8));
}

void JsonWriter::word(std::string_view ascii) {
  stream_->writer.String(ascii.data(), size_of(ascii));
}

void JsonWriter::number(double value) {
  if (std::isfinite(value)) {
    stream_->writer.Double(value);
  } else {
    // A JSON number cannot be NaN or infinite, so the value's text is written as a string instead.
    word(shortest_number(value));
  }
}

void JsonWriter::integer(std::int64_t value) {
  stream_->writer.Int64(value);
}

void JsonWriter::boolean(bool value) {
  stream_->writer.Bool(value);
}

void JsonWriter::null() {
  stream_->writer.Null();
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
  // A kind outside the listed enumerators is written as null.
  null();
}

std::string JsonWriter::finish() {
  // GetSize excludes the terminating null, so the copy holds exactly the document.
  std::string document(stream_->buffer.GetString(), stream_->buffer.GetSize());
  document += '\n';
  return document;
}

}  // namespace tabvar
