// What the kind of a numeric data descriptor tells its conversion: the
// real form of F, D, E, ES, EN and G, the base of B, O and Z. The writer,
// the prepared write and the reader ask here, so they cannot disagree.
#pragma once

#include "record_io/layout.h"
#include "record_io/real_format.h"

namespace record_io::detail {

// Dw.d -> d_exponent, Ew.d -> exponent, ESw.d -> scientific, ENw.d ->
// engineering, Gw.d -> general; any other kind -> fixed.
inline RealForm real_form(ItemKind kind) {
  switch (kind) {
    case ItemKind::exponent_field:
      return RealForm::d_exponent;
    case ItemKind::e_field:
      return RealForm::exponent;
    case ItemKind::scientific_field:
      return RealForm::scientific;
    case ItemKind::engineering_field:
      return RealForm::engineering;
    case ItemKind::general_field:
      return RealForm::general;
    default:
      return RealForm::fixed;
  }
}

// B -> 1, O -> 3, Z -> 4 bits a digit.
inline int bits_per_digit(ItemKind kind) {
  return kind == ItemKind::binary_field ? 1 : kind == ItemKind::octal_field ? 3 : 4;
}

}  // namespace record_io::detail
