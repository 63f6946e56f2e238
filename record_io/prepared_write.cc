/*
 * Compiles a layout made of literals and one numeric field into pieces that a write fills in
 * directly. The constructor walks the items once. It merges literals into before_ and after_ and
 * takes the scale, sign and rounding modes as they stand when the field appears. Any other shape
 * of layout is refused with a layout FatalError. write copies before_, formats the value straight
 * into the field's columns, copies after_ and blanks whatever remains. A wrong value kind, a short
 * buffer or a scale the real form rejects goes instead to write_in_memory with the whole layout.
 */
#include "record_io/prepared_write.h"

#include <cstring>
#include <utility>

#include "record_io/detail/edit_modes.h"
#include "record_io/detail/field_forms.h"
#include "record_io/fatal_error.h"
#include "record_io/number_format.h"
#include "record_io/real_format.h"
#include "record_io/record_writer.h"

namespace record_io {

namespace {

// Never returns, so the refusing cases in the constructor's switch need no break.
[[noreturn]] void refuse(const Layout& layout, const char* why) {
  throw FatalError::layout(std::string("cannot prepare a one-value write: ") + why, layout.text());
}

// Only I, B, O and Z take integers; F, D, E, ES, EN and G all take reals.
Value::Kind value_kind_of(ItemKind kind) {
  switch (kind) {
    case ItemKind::integer_field:
    case ItemKind::binary_field:
    case ItemKind::octal_field:
    case ItemKind::hex_field:
      return Value::Kind::integer;
    default:
      return Value::Kind::real;
  }
}

}  // namespace

PreparedWrite::PreparedWrite(Layout layout, Rounding rounding)
    : layout_(std::move(layout)), rounding_(rounding) {
  const Item* field = nullptr;
  detail::EditModes modes;
  modes.rounding = rounding;
  for (const Item& item : layout_.items()) {
    switch (item.kind) {
      case ItemKind::literal:
        (field == nullptr ? before_ : after_) += item.literal;
        break;
      case ItemKind::integer_field:
      case ItemKind::binary_field:
      case ItemKind::octal_field:
      case ItemKind::hex_field:
      case ItemKind::fixed_field:
      case ItemKind::exponent_field:
      case ItemKind::e_field:
      case ItemKind::scientific_field:
      case ItemKind::engineering_field:
      case ItemKind::general_field:
        if (field != nullptr) refuse(layout_, "more than one data descriptor");
        if (item.repeat != 1) refuse(layout_, "a repeat count");
        if (item.width == 0) refuse(layout_, "a field of width 0");
        field = &item;
        // These modes are captured here, at the field, so a mode set after it has no effect.
        scale_ = modes.scale;
        plus_ = modes.plus();
        field_rounding_ = modes.rounding;
        break;
      case ItemKind::scale:
      case ItemKind::sign_mode:
      case ItemKind::blank_mode:
      case ItemKind::round_mode:
        // A mode set after the field changes nothing the write does.
        modes.apply(item);
        break;
      case ItemKind::text_field:
        refuse(layout_, "a text field");
      case ItemKind::logical_field:
        refuse(layout_, "a logical field");
      case ItemKind::skip:
      case ItemKind::tab:
      case ItemKind::tab_left:
      case ItemKind::tab_right:
        refuse(layout_, "a position descriptor");
      case ItemKind::colon:
        refuse(layout_, "a colon");
      case ItemKind::slash:
      case ItemKind::group_begin:
      case ItemKind::group_end:
        refuse(layout_, "a slash or a group");
    }
  }
  if (field == nullptr) refuse(layout_, "no data descriptor");
  // Copied by value, since field points into the items of layout_.
  field_ = *field;
  value_kind_ = value_kind_of(field_.kind);
  // With before_ " (", width 7 and after_ ")": field_end_ is 9 and after_end_ is 10.
  field_end_ = before_.size() + static_cast<std::size_t>(field_.width);
  after_end_ = field_end_ + after_.size();
}

void PreparedWrite::write(std::span<char> buffer, const Value& value) const {
  // The fast path handles only the value kind the descriptor was compiled for and a buffer that
  // holds the whole record.
  if (value.kind() != value_kind_ || buffer.size() < after_end_) {
    // Both throw there (or, for G of another kind, write it), with the
    // general writer's text and the bytes it leaves in the buffer.
    write_in_memory(buffer, layout_, {value}, rounding_);
    return;
  }
  // Most cells have no literal and fill their buffer: no library call for
  // an empty copy or blanking.
  char* const record = buffer.data();
  if (!before_.empty()) std::memcpy(record, before_.data(), before_.size());
  // Exactly the field's width, starting right after the leading literal.
  const std::span<char> field(record + before_.size(), field_end_ - before_.size());
  switch (field_.kind) {
    case ItemKind::integer_field:
      format_integer(value.integer(), field_.digits, plus_, field);
      break;
    case ItemKind::binary_field:
    case ItemKind::octal_field:
    case ItemKind::hex_field:
      format_based(value.integer(), detail::bits_per_digit(field_.kind), field_.digits, field);
      break;
    default: {
      const RealEdit edit{detail::real_form(field_.kind),
                          field_.digits,
                          field_.exponent_digits,
                          scale_,
                          field_rounding_,
                          plus_};
      // A scale factor the form refuses: the general writer's error.
      if (!format_real(value.real(), edit, field))
        write_in_memory(buffer, layout_, {value}, rounding_);
      break;
    }
  }
  if (!after_.empty()) std::memcpy(record + field_end_, after_.data(), after_.size());
  // A 12-byte buffer with a 10-column record gets its last 2 bytes blanked.
  if (buffer.size() > after_end_) std::memset(record + after_end_, ' ', buffer.size() - after_end_);
}

}  // namespace record_io
