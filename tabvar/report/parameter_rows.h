// The rows of one PART II parameter: a value row under the parameter's
// label, a row of t-statistics against 0 in parentheses (or the word Fixed)
// and, except for RHO, a row of t-statistics against 1 in brackets.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// One parameter of one variant as the variant table holds it.
struct ParameterEntry {
  std::int32_t status = -1;  // -1 absent, 0 fixed, 1 estimated, other: as read
  double value = 0.0;
  double t_against_zero = 0.0;
  double t_against_one = 0.0;
};

enum class ParameterRule {
  lambda,  // LAMBDA(Y), (X), (Z): value shown from status 0 on
  rho,     // value shown when estimated; no row against 1, never fixed
  pi,      // value shown for every status but -1
};

void write_parameter_rows(record_io::RecordWriter& out, const RunTables& tables, ParameterRule kind,
                          const record_io::Layout& label_layout,
                          std::initializer_list<record_io::Value> label_values,
                          const std::function<ParameterEntry(const Variant&)>& entry_of);

}  // namespace tabvar
