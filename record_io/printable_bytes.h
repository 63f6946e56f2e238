// Bytes of the input as every diagnostic shows them, so that a control
// byte or a byte of another character set never reaches a terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace record_io {

// Printable ASCII as is; control bytes, bytes above 126 and the backslash
// as \xNN.
//   "AGE\t\xE9" -> "AGE\x09\xE9"    "a\\b" -> "a\x5Cb"
std::string printable_bytes(std::string_view bytes);

}  // namespace record_io
