// A table of values by statement label, sized to the labels one unit
// uses rather than to every possible label: a unit holds a few hundred
// labels, and a table of 100,000 entries spreads them over megabytes that
// the processor's caches do not hold.
//
// Open addressing with linear probing; label 0, which no definition
// has, marks a free slot. Entries are made on first use and all removed
// at once by clear(), which costs the entries made, not the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numtab/check/label_uses.h"

namespace numtab::check {

template <class Value>
class LabelMap {
 public:
  LabelMap() : slots_(kFirstSize) {}

  // The value of `label` (not 0), made value-initialised when new.
  Value& operator[](LabelValue label) {
    const std::size_t slot = slot_of(label);
    if (slots_[slot].label == 0) return make(label, slot);
    return slots_[slot].value;
  }

  // The value of `label`, or nullptr when it has none.
  Value* find(LabelValue label) {
    Slot& slot = slots_[slot_of(label)];
    return label != 0 && slot.label == label ? &slot.value : nullptr;
  }
  const Value* find(LabelValue label) const {
    const Slot& slot = slots_[slot_of(label)];
    return label != 0 && slot.label == label ? &slot.value : nullptr;
  }

  // Removes every entry; the storage is kept for the next unit.
  void clear() {
    for (const std::uint32_t slot : used_) slots_[slot] = {};
    used_.clear();
  }

 private:
  struct Slot {
    LabelValue label = 0;
    Value value{};
  };
  static constexpr std::size_t kFirstSize = 256;  // a power of two

  std::size_t mask() const { return slots_.size() - 1; }
  // Fibonacci hashing: labels that are multiples of 10 spread as well as
  // any others.
  std::size_t home(LabelValue label) const {
    return static_cast<std::size_t>((label * std::uint64_t{0x9E3779B97F4A7C15}) >> 32) & mask();
  }

  // The slot that holds `label`, or the free one where it would go.
  std::size_t slot_of(LabelValue label) const {
    std::size_t slot = home(label);
    while (slots_[slot].label != label && slots_[slot].label != 0) slot = (slot + 1) & mask();
    return slot;
  }

  Value& make(LabelValue label, std::size_t slot) {
    // At most half full, so that a probe ends soon.
    if (2 * (used_.size() + 1) > slots_.size()) {
      grow();
      slot = slot_of(label);
    }
    slots_[slot].label = label;
    used_.push_back(static_cast<std::uint32_t>(slot));
    return slots_[slot].value;
  }

  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    std::vector<std::uint32_t> used;
    used.reserve(used_.size());
    for (const std::uint32_t from : used_) {
      const std::size_t slot = slot_of(old[from].label);
      slots_[slot] = old[from];
      used.push_back(static_cast<std::uint32_t>(slot));
    }
    used_.swap(used);
  }

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> used_;  // the slots in use, to clear
};

}  // namespace numtab::check
