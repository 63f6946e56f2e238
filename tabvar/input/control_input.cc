/*
 * Reads the control card and the name lists that follow it, and echoes the card. read_control_card
 * builds a CardGroup whose entries point into the card's own fields and reads the namelist through
 * it. It then checks the card's counts against the table limits. A refusal throws FatalError at
 * the line of the kept card text that sets the value, found by line_setting, or else at the card's
 * last record. read_name_lists then reads one "(A8)" record per XREF and per HNAME entry. It keeps
 * each entry's record number and checks its bytes.
 */
#include "tabvar/input/control_input.h"

#include <span>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "tabvar/input/card_text.h"

namespace tabvar {

namespace {

constexpr std::size_t kNameColumns = 8;

const record_io::Layout& name_layout() {
  static const record_io::Layout layout = record_io::compile_layout("(A8)");
  return layout;
}

// A span of one element lets a scalar field go through the namelist the same way the array NSTAT
// does.
std::span<std::int32_t> scalar(std::int32_t& variable) {
  return {&variable, 1};
}

// A value of the card refused at the line that sets it; at the card's
// last line when that line is not known.
class CardRefusal {
 public:
  CardRefusal(const record_io::RecordSource& in, const std::string& card_text)
      : in_(in), card_text_(card_text) {}

  [[noreturn]] void refuse(const char* variable, std::int32_t value,
                           const std::string& allowed) const {
    // The search stops at the record just read, the card's last one. It gives 0 when card_text is
    // empty, as with the default argument, or when no line of the group sets the variable.
    long line = line_setting(card_text_, in_.record_number(), variable);
    if (line == 0) line = in_.record_number();
    throw record_io::FatalError::limit(
        in_.stream_name(), line,
        std::string(variable) + " is " + std::to_string(value) + "; it must be " + allowed);
  }

 private:
  const record_io::RecordSource& in_;
  const std::string& card_text_;
};

// The tables have room for 10 variants, 5 heteroskedasticity variables and
// 10 matrices, and the loaders know only the two description columns; a
// card beyond them is refused before any other input is touched.
void check_card_limits(const ControlCard& card, const CardRefusal& card_line) {
  // NDT and NMATR are only checked from above. A negative value passes here and is read as 0
  // wherever count_of is applied.
  if (card.NVS != 0 && card.NVS != 1) card_line.refuse("NVS", card.NVS, "0 or 1");
  if (card.NEQ < 0 || card.NEQ > kMaxVariants) {
    card_line.refuse("NEQ", card.NEQ, "from 0 to " + std::to_string(kMaxVariants));
  }
  if (card.NDT > kMaxHeteroVariables) {
    card_line.refuse("NDT", card.NDT, "at most " + std::to_string(kMaxHeteroVariables));
  }
  if (card.NMATR > kMaxMatrices) {
    card_line.refuse("NMATR", card.NMATR, "at most " + std::to_string(kMaxMatrices));
  }
}

}  // namespace

// variables_ is declared before group_, so the array is filled before group_ is built from it. The
// order of the entries is the order of the echo.
CardGroup::CardGroup(ControlCard& card)
    : variables_{{
          {"NBLOC", scalar(card.NBLOC)},
          {"NMATR", scalar(card.NMATR)},
          {"NEQ", scalar(card.NEQ)},
          {"NDT", scalar(card.NDT)},
          {"NVS", scalar(card.NVS)},
          {"NLIST", scalar(card.NLIST)},
          {"NSTAT", std::span<std::int32_t>(card.NSTAT)},
      }},
      group_{"CARD", variables_} {}

void read_control_card(record_io::RecordSource& in, ControlCard& card, record_io::RecordWriter& out,
                       const std::string& card_text) {
  // The group lives until read_namelist returns, so the card's fields are written while it exists.
  const CardGroup card_group(card);
  record_io::read_namelist(in, card_group.group(), out);
  // The limits are checked only after the whole card is read, so a refusal names the value as the
  // card finally sets it.
  check_card_limits(card, CardRefusal(in, card_text));
}

void read_name_lists(record_io::RecordSource& in, RunTables& tables) {
  for (int i = 0; i < tables.card.NEQ; ++i) {
    record_io::read_records(in, name_layout(), {tables.XREF[i]});
    // The record number of each name is kept so that later messages can point at the line that
    // gave it.
    tables.input_lines.xref[static_cast<std::size_t>(i)] = in.record_number();
    // Only the 8 columns of the name are checked for tabs and UTF-8 characters.
    check_record_bytes(tables.warnings, in, kNameColumns, {{1, kNameColumns, "the name X_ref"}});
  }
  // count_of makes a negative NDT read no HNAME records. A negative NEQ above already gives no
  // XREF iterations.
  for (int m = 0; m < count_of(tables.card.NDT); ++m) {
    record_io::read_records(in, name_layout(), {tables.HNAME[m]});
    tables.input_lines.hnames[static_cast<std::size_t>(m)] = in.record_number();
    check_record_bytes(tables.warnings, in, kNameColumns,
                       {{1, kNameColumns, "the heteroskedasticity variable's name"}});
  }
}

void echo_control_card(record_io::RecordWriter& out, ControlCard& card) {
  const CardGroup card_group(card);
  record_io::write_namelist(out, card_group.group());
}

}  // namespace tabvar
