/*
 * Gives each reference kind the name the JSON output uses, and the kind of statement its label
 * must name: FORMAT references need a FORMAT statement, ASSIGN accepts either kind, and every
 * other reference needs an executable statement.
 */
#include "numtab/check/label_uses.h"

namespace numtab::check {

std::string_view reference_kind_name(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::go_to:
      return "go_to";
    case ReferenceKind::computed_go_to:
      return "computed_go_to";
    case ReferenceKind::assigned_go_to:
      return "assigned_go_to";
    case ReferenceKind::arithmetic_if:
      return "arithmetic_if";
    case ReferenceKind::do_loop:
      return "do";
    case ReferenceKind::assign:
      return "assign";
    case ReferenceKind::err:
      return "err";
    case ReferenceKind::end:
      return "end";
    case ReferenceKind::eor:
      return "eor";
    case ReferenceKind::format:
      return "format";
    case ReferenceKind::alternate_return:
      return "alternate_return";
  }
  // Reached only when `kind` holds no enumerator's value, since each enumerator returns above.
  return "";
}

TargetNeed target_need(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::format:
      return TargetNeed::format;
    case ReferenceKind::assign:
      return TargetNeed::either;
    default:
      return TargetNeed::executable;
  }
}

}  // namespace numtab::check
