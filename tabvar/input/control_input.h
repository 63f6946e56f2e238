// Control input of a run, read from standard input: the control card CARD
// and the two name lists that follow it (XREF, HNAME).
//
//   &CARD NEQ=2 NDT=1 NVS=1 /     the card, any number of records
//   LOGINC                        XREF(1), "(A8)"
//   LOGPOP                        XREF(2)
//   DIST                          HNAME(1)
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "record_io/namelist.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// The group CARD over the variables of `card`, in the order of its echo:
// NBLOC, NMATR, NEQ, NDT, NVS, NLIST, NSTAT(9).
class CardGroup {
 public:
  explicit CardGroup(ControlCard& card);
  CardGroup(const CardGroup&) = delete;
  CardGroup& operator=(const CardGroup&) = delete;
  const record_io::NamelistGroup& group() const { return group_; }

 private:
  std::array<record_io::NamelistVariable, 7> variables_;
  record_io::NamelistGroup group_;
};

// Reads CARD and refuses, right away, values the tables cannot hold:
// NVS other than 0 or 1, NEQ outside 0..10, NDT above 5, NMATR above 10
// (FatalError, Failure::limit, at the line of `card_text`, the card as
// read, that sets the value; at the card's last record when not found).
void read_control_card(record_io::RecordSource& in, ControlCard& card, record_io::RecordWriter& out,
                       const std::string& card_text = {});

// Reads XREF(1..NEQ) and HNAME(1..NDT), one "(A8)" record each.
void read_name_lists(record_io::RecordSource& in, RunTables& tables);

// Writes CARD in namelist output form.
void echo_control_card(record_io::RecordWriter& out, ControlCard& card);

// How many entries a count of the card stands for: a negative count is 0.
inline int count_of(std::int32_t value) {
  return value > 0 ? value : 0;
}

}  // namespace tabvar
