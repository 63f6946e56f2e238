#include "tabvar/input/error_stop.h"

#include "record_io/layout.h"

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
  static const ErrorStopLayouts layouts;
  switch (kind) {
    case ErrorStop::Kind::variable_not_defined:
      return layouts.variable_not_defined;
    case ErrorStop::Kind::matrix_not_defined:
      return layouts.matrix_not_defined;
    case ErrorStop::Kind::hetero_variable_not_listed:
      break;
  }
  return layouts.hetero_variable_not_listed;
}

}  // namespace

void write_error_stop(record_io::RecordWriter& out, const ErrorStop& stop) {
  record_io::write_records(out, message_layout(stop.kind), {stop.name, stop.version});
}

}  // namespace tabvar
