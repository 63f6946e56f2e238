// The builders of the three parts of the report model and what they share.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/input/run_tables.h"
#include "tabvar/model/report_model.h"
#include "tabvar/model/text.h"

namespace tabvar {

// What every builder reads: the run's tables, and the report language and
// the number of variants, worked out once from the card.
struct ModelInput {
  explicit ModelInput(const RunTables& run_tables)
      : tables(run_tables),
        language(run_tables.card.language()),
        variants(run_tables.card.NEQ > 0 ? run_tables.card.NEQ : 0) {}
  const RunTables& tables;
  Language language;
  int variants;  // NEQ, none when the card asks for none
};

// A row whose label stands on one line at `indent`, in a field of `width`
// columns (the label's own length when 0). `key` and `label` are constant
// texts that outlive the model.
ModelRow labelled_row(std::string_view key, std::string_view label, int indent, int width,
                      CellLayout layout);

// A row whose cells continue the row above, without a label.
ModelRow continuation_row(std::string_view key, CellLayout layout);

ModelPart build_presented_statistics(const ModelInput& in);
ModelPart build_parameters(const ModelInput& in);
ModelPart build_general_statistics(const ModelInput& in);

}  // namespace tabvar
