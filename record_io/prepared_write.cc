#include "record_io/prepared_write.h"

#include <cstring>
#include <utility>

#include "record_io/fatal_error.h"
#include "record_io/number_format.h"
#include "record_io/record_writer.h"

namespace record_io {

namespace {

[[noreturn]] void refuse(const Layout& layout, const char* why) {
  throw FatalError::layout(std::string("cannot prepare a one-value write: ") + why, layout.text());
}

Value::Kind value_kind_of(ItemKind kind) {
  return kind == ItemKind::integer_field ? Value::Kind::integer : Value::Kind::real;
}

}  // namespace

PreparedWrite::PreparedWrite(Layout layout) : layout_(std::move(layout)) {
  const Item* field = nullptr;
  for (const Item& item : layout_.items()) {
    switch (item.kind) {
      case ItemKind::literal:
        (field == nullptr ? before_ : after_) += item.literal;
        break;
      case ItemKind::integer_field:
      case ItemKind::fixed_field:
      case ItemKind::exponent_field:
        if (field != nullptr) refuse(layout_, "more than one data descriptor");
        if (item.repeat != 1) refuse(layout_, "a repeat count");
        field = &item;
        break;
      case ItemKind::text_field:
        refuse(layout_, "a text field");
      case ItemKind::logical_field:
        refuse(layout_, "a logical field");
      case ItemKind::skip:
      case ItemKind::tab:
        refuse(layout_, "a position descriptor");
      case ItemKind::slash:
      case ItemKind::group_begin:
      case ItemKind::group_end:
        refuse(layout_, "a slash or a group");
    }
  }
  if (field == nullptr) refuse(layout_, "no data descriptor");
  kind_ = field->kind;
  value_kind_ = value_kind_of(kind_);
  digits_ = field->digits;
  field_end_ = before_.size() + static_cast<std::size_t>(field->width);
  after_end_ = field_end_ + after_.size();
}

void PreparedWrite::write(std::span<char> buffer, const Value& value) const {
  if (value.kind() != value_kind_ || buffer.size() < after_end_) {
    // Both throw there, with the general writer's text and the bytes it
    // leaves in the buffer.
    write_in_memory(buffer, layout_, {value});
    return;
  }
  // Most cells have no literal and fill their buffer: no library call for
  // an empty copy or blanking.
  char* const record = buffer.data();
  if (!before_.empty()) std::memcpy(record, before_.data(), before_.size());
  const std::span<char> field(record + before_.size(), field_end_ - before_.size());
  switch (kind_) {
    case ItemKind::integer_field:
      format_integer(value.integer(), field);
      break;
    case ItemKind::exponent_field:
      format_exponent(value.real(), digits_, field);
      break;
    default:
      format_fixed(value.real(), digits_, field);
      break;
  }
  if (!after_.empty()) std::memcpy(record + field_end_, after_.data(), after_.size());
  if (buffer.size() > after_end_) std::memset(record + after_end_, ' ', buffer.size() - after_end_);
}

}  // namespace record_io
