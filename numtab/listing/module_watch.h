// What the module scan looks at on each line beyond the listing's fields,
// when warnings are asked for or modules may end at END statements:
// suspect bytes, whether the open module holds only blank and comment
// lines, and END statements in any letter case. The plain listing uses
// NoModuleWatch, which compiles to nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "numtab/check/end_statement_line.h"
#include "numtab/listing/module_state.h"
#include "numtab/warnings/source_warnings.h"
#include "record_io/record_source.h"

namespace numtab {

struct NoModuleWatch {
  void line(const record_io::RecordSource& /*source*/, const ModuleState& /*module*/,
            bool /*end_line*/) {}
  bool ends_module() const { return false; }
  void end_of_input(const ModuleState& /*module*/, std::int64_t /*last_record*/) {}
};

class ModuleWatch {
 public:
  // `warnings` null: none are looked for.
  ModuleWatch(bool end_any_case, SourceWarnings* warnings)
      : end_any_case_(end_any_case), warnings_(warnings) {}

  // Every line, before the scan decides whether it ends its module;
  // `end_line`: it is a lower-case end line, which ends it anyway.
  void line(const record_io::RecordSource& source, const ModuleState& module, bool end_line) {
    const std::int64_t record = source.record_number();
    const std::string_view bytes = source.record();
    if (module.lines == 1) {
      first_record_ = record;
      comments_only_ = true;
      end_statement_at_ = 0;
    }
    end_statement_ = false;
    if (warnings_ != nullptr) {
      warnings_->line(source);
      if (comments_only_) comments_only_ = is_comment(bytes);
    }
    if (end_line) return;
    if (end_any_case_) {
      end_statement_ = is_end_statement_line_(bytes);
    } else if (warnings_ != nullptr && end_statement_at_ == 0 && is_end_statement_line_(bytes)) {
      end_statement_at_ = record;
    }
  }

  // Whether the line just seen ends its module as an END statement.
  bool ends_module() const { return end_statement_; }

  // The module still open at the end of input, if any, is reported.
  void end_of_input(const ModuleState& module, std::int64_t last_record);

 private:
  static bool is_comment(std::string_view bytes);

  bool end_any_case_;
  SourceWarnings* warnings_;
  check::EndStatementLine is_end_statement_line_;
  bool end_statement_ = false;
  // Of the open module:
  std::int64_t first_record_ = 0;
  bool comments_only_ = true;
  std::int64_t end_statement_at_ = 0;  // its first END statement not ending it, or 0
};

}  // namespace numtab
