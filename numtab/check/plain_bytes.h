// The statement builder's copy of plain bytes, sixteen at a time: blanks
// and tabs dropped, letters upper-cased, each kept byte's column recorded,
// as the byte loop of statement.cc does one byte at a time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace numtab::check {

// Where the copy writes: kept bytes go to text[used...], their columns,
// `first_column` plus their offset in the columns, to columns[used...].
struct PlainCopy {
  char* text;
  std::uint8_t* columns;
  std::size_t used;
  std::uint32_t first_column;
};

// Room past the columns' own that copy_plain_blocks may write into.
inline constexpr std::size_t kPlainBlockSlack = 16;

// Whether this processor runs copy_plain_blocks (SSSE3).
bool plain_blocks_available();

// Copies the columns from `k` on in blocks of sixteen (the last block
// ending with the columns), up to the first block that holds a quote, an
// exclamation mark or an H or h that may start a Hollerith constant (not
// one after a letter); returns where it stopped: `size`, or the start of
// that block. Columns fewer than sixteen are left alone. Each block
// writes sixteen bytes and columns from `copy.used` on, kept or not, and
// the last one may start before `k`: the storage must have room for one
// byte and one column per column from `k` on, plus kPlainBlockSlack. Only
// when plain_blocks_available().
std::size_t copy_plain_blocks(const char* columns, std::size_t k, std::size_t size,
                              PlainCopy& copy);

}  // namespace numtab::check
