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

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

class JsonWriter {
 public:
  explicit JsonWriter(std::size_t expected_size);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();

  // The key of the object's next member; its value follows, as in
  // json.key("name").text(name).
  JsonWriter& key(std::string_view ascii);
  // A model text: ISO 8859-1, written as UTF-8 (always valid); the
  // writer escapes the control characters.
  void text(std::string_view latin1);
  // An ASCII text of the format itself (a state, a layout's name).
  void word(std::string_view ascii);
  void number(double value);
  void integer(std::int64_t value);
  void boolean(bool value);
  void null();
  void cell(const ModelCell& cell);
  // An array of `items`, each written by `write`.
  template <typename Items, typename Write>
  void array(const Items& items, Write write) {
    begin_array();
    for (const auto& item : items) write(item);
    end_array();
  }

  // The whole document, ended by a line feed.
  std::string finish();

 private:
  struct Stream;  // the writer and its buffer, in json_values.cc alone
  std::unique_ptr<Stream> stream_;
};

}  // namespace tabvar
