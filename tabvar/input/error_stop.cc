/*
 * Formats the error stops. Each Kind has a fixed layout that takes the missing name and the
 * variant's VERS. write_error_stop writes that message to a record writer. error_stop_message
 * writes the same message into a string and folds it onto one line. When `plain` is set it uses
 * that text instead, and it adds the hint after "; ". error_stop_line puts the program, stream and
 * record in front of that message.
 */
#include "tabvar/input/error_stop.h"

#include "record_io/layout.h"
#include "record_io/output_sinks.h"
#include "record_io/printable_bytes.h"
#include "record_io/streams.h"

namespace tabvar {

namespace {

struct ErrorStopLayouts {
  record_io::Layout variable_not_defined = record_io::compile_layout(
      "(/,/,/,5X,A8,' : This variable used in Variant no.',I4,"
      "' does not appear in the file containing the list of definitions',/,"
      "'and categories of the independent variables X')");
  record_io::Layout matrix_not_defined = record_io::compile_layout(
      "(/,/,/,5X,A8,' : This matrix name used in Variant no.',I4,"
      "' does not appear in the file containing the list of definitions',/,"
      "'of the matrices R')");
  record_io::Layout hetero_variable_not_listed = record_io::compile_layout(
      "(/,/,/,5X,A8,' : This variable used in Variant no.',I4,/,"
      "'in the heteroskedasticity function does not appear in',/,"
      "'the second input card')");
};

const record_io::Layout& message_layout(ErrorStop::Kind kind) {
  // The three layouts are compiled together, once, on the first call.
  static const ErrorStopLayouts layouts;
  switch (kind) {
    case ErrorStop::Kind::variable_not_defined:
      return layouts.variable_not_defined;
    case ErrorStop::Kind::matrix_not_defined:
      return layouts.matrix_not_defined;
    case ErrorStop::Kind::hetero_variable_not_listed:
      // Falling out of the switch, instead of returning inside it, means any value of Kind,
      // including one outside the enum, gets the heteroskedasticity layout.
      break;
  }
  return layouts.hetero_variable_not_listed;
}

}  // namespace

void write_error_stop(record_io::RecordWriter& out, const ErrorStop& stop) {
  // The name fills the A8 item and the version fills the I4 item of the chosen layout.
  record_io::write_records(out, message_layout(stop.kind), {stop.name, stop.version});
}

}  // namespace tabvar

namespace tabvar {

std::string error_stop_message(const ErrorStop& stop) {
  // The plain wording replaces the fixed message entirely, and the hint is added after "; " only
  // when it is not empty.
  if (!stop.plain.empty()) return stop.plain + (stop.hint.empty() ? "" : "; " + stop.hint);
  record_io::StringSink sink;
  // LF line ends let the lines be split on '\n' below.
  record_io::RecordWriter lines(sink, record_io::LineEnd::lf);
  write_error_stop(lines, stop);
  // The flush makes sure every record has reached the sink before its bytes are read.
  lines.flush();
  // The message's lines joined by one blank, its empty lines dropped.
  std::string message;
  std::string_view rest = sink.bytes();
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.empty()) continue;
    if (!message.empty()) message += ' ';
    message += line;
  }
  // Names come from the files: shown as every diagnostic shows input.
  std::string shown = record_io::printable_bytes(message);
  if (!stop.hint.empty()) shown += "; " + stop.hint;
  return shown;
}

std::string error_stop_line(const ErrorStop& stop) {
  return "tabvar: error stop: " + stop.stream + ", record " + std::to_string(stop.record) + ": " +
         error_stop_message(stop);
}

}  // namespace tabvar
