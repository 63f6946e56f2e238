// The order in which a unit's findings are printed: by line, then column,
// and findings at one place in the order they were found, whatever runs
// of ordered findings they came in.
#include "numtab/check/finding_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using numtab::check::Finding;
using numtab::check::FindingCode;
using numtab::check::FindingOrder;
using numtab::check::LabelValue;
using numtab::check::SourcePosition;

struct OrderCase {
  std::string name;
  std::vector<SourcePosition> found;  // in the order found
  std::vector<LabelValue> expected;   // the indices found, from 1, as printed
};

TEST(FindingOrder, ByPlaceThenAsFound) {
  const std::vector<OrderCase> cases = {
      {"none", {}, {}},
      {"one", {{3, 7}}, {1}},
      {"already in order, ties included", {{1, 7}, {1, 7}, {2, 1}, {2, 9}}, {1, 2, 3, 4}},
      {"each its own run", {{4, 7}, {3, 7}, {2, 7}, {1, 7}}, {4, 3, 2, 1}},
      {"columns order a line", {{5, 20}, {5, 7}, {5, 1}}, {3, 2, 1}},
      // The statements' findings, then the unit checks' of the same
      // places: at one place, the statement's first.
      {"two runs with ties", {{1, 1}, {3, 7}, {5, 7}, {1, 1}, {3, 7}, {4, 7}}, {1, 4, 2, 5, 6, 3}},
      // Three runs: the third is carried over a merging pass alone.
      {"three runs", {{2, 7}, {6, 7}, {1, 7}, {6, 7}, {2, 7}, {9, 9}}, {3, 1, 5, 2, 4, 6}},
      // Five runs: the last is carried over two passes.
      {"five runs, few places",
       {{8, 1}, {7, 1}, {8, 1}, {7, 1}, {8, 1}, {7, 1}, {7, 1}, {6, 1}},
       {8, 2, 4, 6, 7, 1, 3, 5}},
      {"lines past 2^31", {{4294967296, 2}, {7, 3}, {4294967296, 1}}, {2, 3, 1}},
  };
  FindingOrder order;  // one for all, as the analysis keeps it unit after unit
  for (const OrderCase& c : cases) {
    std::vector<Finding> findings;
    for (const SourcePosition& at : c.found) {
      findings.push_back(numtab::check::make_finding(FindingCode::undefined_label, at,
                                                     static_cast<LabelValue>(findings.size() + 1)));
    }
    order.sort(findings);
    std::vector<LabelValue> got;
    for (const Finding& finding : findings) got.push_back(finding.label);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
