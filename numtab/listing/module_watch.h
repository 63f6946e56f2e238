// What the module scan looks at on each line beyond the listing's fields,
// when warnings are asked for or modules may end at END statements:
// suspect bytes, whether the open module holds only blank and comment
// lines, and END statements in any letter case. The plain listing uses
// NoModuleWatch, which compiles to nothing.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "numtab/check/end_statement_line.h"
#include "numtab/listing/module_state.h"
#include "numtab/listing/source_line.h"
#include "numtab/warnings/source_warnings.h"
#include "record_io/record_source.h"

namespace numtab {

struct NoModuleWatch {
  void line(const record_io::RecordSource& /*source*/, const LineHead& /*head*/,
            const ModuleState& /*module*/, bool /*end_line*/) {}
  bool ends_module() const { return false; }
  void end_of_input(const ModuleState& /*module*/, std::int64_t /*last_record*/) {}
};

class ModuleWatch {
 public:
  // `warnings` null: none are looked for.
  ModuleWatch(bool end_any_case, SourceWarnings* warnings)
      : end_any_case_(end_any_case),
        warnings_(warnings),
        looking_(end_any_case || warnings != nullptr) {}

  // Every line, before the scan decides whether it ends its module;
  // `end_line`: it is a lower-case end line, which ends it anyway.
  void line(const record_io::RecordSource& source, const LineHead& head, const ModuleState& module,
            bool end_line) {
    if (module.lines == 1) {
      first_record_ = source.record_number();
      comments_only_ = true;
      end_statement_at_ = 0;
      looking_ = end_any_case_ || warnings_ != nullptr;
    }
    end_statement_ = false;
    if (warnings_ != nullptr) {
      warnings_->line(source);
      if (comments_only_) comments_only_ = is_comment(source.record());
    }
    if (end_line || !looking_) return;
    if (!source.record_has_control_bytes() && !may_be_end_statement(head)) return;
    const bool end_statement = is_end_statement_line_(source.record());
    if (end_any_case_) {
      end_statement_ = end_statement;
    } else if (end_statement) {
      // Only a module's first such line is told of.
      end_statement_at_ = source.record_number();
      looking_ = false;
    }
  }

  // Whether the line just seen ends its module as an END statement.
  bool ends_module() const { return end_statement_; }

  // The module still open at the end of input, if any, is reported.
  void end_of_input(const ModuleState& module, std::int64_t last_record);

 private:
  static bool is_comment(std::string_view bytes);
  // False for most lines, which no END statement line can be: a comment
  // mark in column 1, a continuation mark in column 6, or a first
  // non-blank character in columns 7-14 other than an E. The others are
  // read in full, as are lines that hold a tab or another control byte
  // (the caller's test), so that a tab needs no care here.
  static bool may_be_end_statement(const LineHead& head) {
    const auto column = [&head](std::size_t number) {
      return static_cast<char>(head.first >> (8 * (number - 1)));
    };
    // The first non-blank character first: it rules out nearly every line.
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    const std::uint64_t columns_7_to_14 = head.first >> 48 | head.second << 16;
    const std::uint64_t not_blank = columns_7_to_14 ^ kBlanks;
    if (not_blank != 0) {
      const int first_at = std::countr_zero(not_blank) & ~7;  // the byte's lowest bit
      if ((static_cast<char>(columns_7_to_14 >> first_at) | 0x20) != 'e') return false;
    }
    const char mark = column(1);
    if (mark == 'C' || mark == 'c' || mark == '*' || mark == '!') return false;
    return column(6) == ' ' || column(6) == '0';
  }

  bool end_any_case_;
  SourceWarnings* warnings_;
  check::EndStatementLine is_end_statement_line_;
  bool end_statement_ = false;
  // Of the open module:
  std::int64_t first_record_ = 0;
  bool comments_only_ = true;
  std::int64_t end_statement_at_ = 0;  // its first END statement not ending it, or 0
  bool looking_;                       // for END statements in its lines still to come
};

}  // namespace numtab
