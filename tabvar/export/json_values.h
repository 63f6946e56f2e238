// The JSON writer of both tables' documents and the values they share:
// model texts as UTF-8 strings, numbers that JSON cannot hold as the
// strings "NaN", "Infinity" and "-Infinity", a model cell as a number, an
// integer for a count, null when absent or "fixed".
//
// The documents are written as a stream of values (RapidJSON's writer),
// compact, straight into one buffer: a comparison of ten variants writes
// tens of thousands of numbers, and a tree of the document would cost as
// much again to build and to free.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

class JsonWriter {
 public:
  explicit JsonWriter(std::size_t expected_size);

  void begin_object() { writer_.StartObject(); }
  void end_object() { writer_.EndObject(); }
  void begin_array() { writer_.StartArray(); }
  void end_array() { writer_.EndArray(); }

  void key(std::string_view ascii);
  // A model text: ISO 8859-1, written as UTF-8 (always valid); the
  // writer escapes the control characters.
  void text(std::string_view latin1);
  // An ASCII text of the format itself (a state, a layout's name).
  void word(std::string_view ascii);
  void number(double value);
  void integer(std::int64_t value);
  void boolean(bool value) { writer_.Bool(value); }
  void null() { writer_.Null(); }
  void cell(const ModelCell& cell);

  // The whole document, ended by a line feed.
  std::string finish();

 private:
  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace tabvar
