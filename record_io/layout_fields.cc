#include "record_io/layout_fields.h"

#include "record_io/detail/layout_walk.h"

namespace record_io {
namespace {

// Notes the descriptor of each field; positions and records do not matter.
struct DescriptorList {
  std::vector<Item> items;

  void literal(const Item& /*item*/) {}
  void skip(std::size_t /*count*/) {}
  void tab(std::size_t /*column*/) {}
  void tab_left(std::size_t /*count*/) {}
  void mode(const Item& /*item*/) {}
  void field(const Item& item, std::size_t /*index*/) { items.push_back(item); }
  void next_record() {}
};

}  // namespace

std::vector<Item> descriptors_for(const Layout& layout, std::size_t count) {
  DescriptorList list;
  list.items.reserve(count);
  detail::process_layout(layout, count, "values", list);
  return std::move(list.items);
}

std::size_t values_per_pass(const Layout& layout) {
  detail::LayoutWalk walk(layout);
  std::size_t count = 0;
  while (const Item* item = walk.next()) {
    if (item->is_data()) ++count;
  }
  return count;
}

}  // namespace record_io
