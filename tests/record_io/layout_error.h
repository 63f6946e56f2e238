// The detail of the layout error that `action` throws; a test failure
// when it throws none, or an error of another kind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "record_io/fatal_error.h"

namespace record_io {

inline std::string layout_error(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    EXPECT_EQ(Failure::layout, error.kind());
    return error.detail();
  }
  ADD_FAILURE() << "no layout error";
  return {};
}

}  // namespace record_io
