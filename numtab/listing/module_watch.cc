/*
 * Warns about the module still open when input ends, using what ModuleWatch::line gathered while
 * the scan read that module's lines: its first record, whether it held only blank or comment
 * lines, and its first END statement. A trailing module of only blank or comment lines, after an
 * earlier module, gets a warning to remove them. Any other open module is reported as lacking its
 * end line.
 */
#include "numtab/listing/module_watch.h"

#include <string>

#include "numtab/check/fixed_form_line.h"

namespace numtab {

bool ModuleWatch::is_comment(std::string_view bytes) {
  return check::classify_fixed_columns(bytes).kind == check::LineKind::comment;
}

void ModuleWatch::end_of_input(const ModuleState& module, std::int64_t last_record) {
  // There is no report without a warnings sink, or when the open module has no lines counted.
  if (warnings_ == nullptr || module.lines == 0) return;
  const std::string ending = end_any_case_ ? "end line or END statement" : "end line";
  const std::string lines = std::to_string(module.lines) + (module.lines == 1 ? " line" : " lines");
  // Only modules after the first count as trailing lines. A first module of comments alone is a
  // file with no end line, and that case is reported below.
  if (comments_only_ && module.number > 1) {
    warnings_->add(first_record_, 0,
                   "module " + std::to_string(module.number) +
                       " holds only blank or comment lines (" + lines + ") after the last " +
                       ending +
                       ": the listing gives it as a header with no counts; remove these lines "
                       "from the end of the file, or ignore that module");
    return;
  }
  std::string message = "module " + std::to_string(module.number) + " (" + lines +
                        ", to the end of the input at record " + std::to_string(last_record) +
                        ") has no " + ending;
  if (!end_any_case_) message += " (lower-case 'end' in columns 7-9, columns 10-11 blank)";
  message += ": the listing gives only its header; check that the file is complete";
  // The hint at --end-any-case is given only without that option, because only then does line()
  // record end_statement_at_.
  if (end_statement_at_ > 0) {
    message += "; record " + std::to_string(end_statement_at_) +
               " holds an END statement that is not such a line: to end modules at END "
               "statements in any letter case, run with --end-any-case";
  }
  warnings_->add(first_record_, 0, std::move(message));
}

}  // namespace numtab
