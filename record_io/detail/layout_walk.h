// Processing a layout against a list of values or variables: the walk of
// its items, the slash, and reversion at the final parenthesis. The writer
// and the reader share it and differ only in what they do at each item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"

namespace record_io::detail {

// Walks a layout's items in processing order: group repeats and data
// repeat counts expanded, the final parenthesis reported as `end`.
class LayoutWalk {
 public:
  explicit LayoutWalk(const Layout& layout) : layout_(layout) {}

  // The next item, or nullptr at the final closing parenthesis.
  const Item* next();
  // Resumes at the reversion point, its group with its own repeat count.
  void revert();

 private:
  struct Frame {
    std::size_t begin;
    std::int32_t remaining;
  };
  const Layout& layout_;
  std::size_t position_ = 0;
  std::int32_t data_remaining_ = 0;  // repetitions left of the current data item
  Frame frames_[kMaxGroupDepth + 1];
  int depth_ = 0;
};

// Applies `layout` to `count` values or variables (`what` names them in
// the diagnostic of a layout that can take none). The handler is told:
//   literal(item), skip(n), tab(n),  where the current column moves (TRn
//   tab_left(n)                      is a skip)
//   mode(item)                       a scale factor, sign, blank or rounding mode
//   field(item, index)               the data field for value `index`
//   next_record()                    at a slash, and at reversion
// Processing stops at the final parenthesis, at the first data field
// with no value left, or at a colon with no value left, whichever comes
// first.
template <class Handler>
void process_layout(const Layout& layout, std::size_t count, std::string_view what,
                    Handler& handler) {
  LayoutWalk walk(layout);
  std::size_t next = 0;
  bool took = false;  // a value since the start or the last reversion
  for (;;) {
    const Item* item = walk.next();
    if (item == nullptr) {
      if (next == count) return;
      // Reversion that can take no value would loop for ever.
      if (!took) {
        throw FatalError::layout(std::string(what) + " remain but the layout takes none",
                                 layout.text());
      }
      handler.next_record();
      walk.revert();
      took = false;
      continue;
    }
    switch (item->kind) {
      case ItemKind::literal:
        handler.literal(*item);
        break;
      case ItemKind::skip:
        handler.skip(static_cast<std::size_t>(item->width));
        break;
      case ItemKind::tab:
        handler.tab(static_cast<std::size_t>(item->width));
        break;
      case ItemKind::tab_left:
        handler.tab_left(static_cast<std::size_t>(item->width));
        break;
      case ItemKind::tab_right:
        handler.skip(static_cast<std::size_t>(item->width));
        break;
      case ItemKind::slash:
        handler.next_record();
        break;
      case ItemKind::colon:
        if (next == count) return;
        break;
      case ItemKind::scale:
      case ItemKind::sign_mode:
      case ItemKind::blank_mode:
      case ItemKind::round_mode:
        handler.mode(*item);
        break;
      default:  // a data descriptor
        if (next == count) return;
        handler.field(*item, next++);
        took = true;
        break;
    }
  }
}

}  // namespace record_io::detail
