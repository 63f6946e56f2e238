// --keep, --drop, --label and --parts: which rows of the report an export
// shows, and under which names.
//
// A row answers to the names of its block (block key: "AGE", "box_cox",
// "general"...), of its variable ("LINC", a heteroskedasticity or matrix
// name) and its own key ("beta", "t_statistic", "log_likelihood"...). The
// rules apply in the order given: a row starts kept when the first rule is
// --drop and left out when it is --keep; each rule whose glob matches one
// of the row's names then keeps it or drops it. So
//
//   --drop 'mean_*'            every row but the two means
//   --keep 'L*' --drop LSIZE   the variables whose name starts with L, but LSIZE
//
// A variable left with no row, and a block left with no variable, go too.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

// Shell-style glob: * any run of characters, ? any one, [abc] or [a-z] one
// of a set ([!a] none of); every other character stands for itself.
bool glob_matches(std::string_view pattern, std::string_view text);

// Whether the rules keep an item that answers to `names` (empty names are
// never matched).
bool kept_by_rules(const std::vector<ContentRule>& rules,
                   std::initializer_list<std::string_view> names);

// The full table's content control, applied to the model in place: the
// parts not chosen are marked left out, the rules applied to every row,
// the labels set (a row key renames its rows, a variable name the
// variable's description, a block key the block's title), the variants
// renamed by --model-names. The model's texts may then view `options`'
// texts, which must outlive it.
void apply_content_control(ReportModel& model, const TableOptions& options);

}  // namespace tabvar
