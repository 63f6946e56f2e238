#include "tabvar/export/html_style.h"

namespace tabvar {

// Numbers line up on their decimal mark (html_cells.h): a value cell is
// right-aligned and ends in a left-aligned box as wide as the table's --f
// says, in ch (the width of a digit with tabular figures); words are
// centred over the numbers (--l, the longest lead, and --f). The PART
// tables of a page share a fixed layout: their <col> widths decide and
// the table is as wide as its columns (width 0 lets them).
std::string_view html_style() {
  return R"css(
body { font-family: system-ui, "DejaVu Sans", Arial, sans-serif; color: #222; background: #fff;
  margin: 1.5rem; line-height: 1.35; }
h1 { font-size: 1.5rem; margin: 0 0 1rem; }
h2 { font-size: 1.2rem; margin: 1.5rem 0 0.5rem; }
figure { margin: 0 0 2rem; }
figure.plot svg { display: block; max-width: 100%; height: auto; }
table { border-collapse: collapse; margin: 0 0 2rem; font-size: 0.9rem; }
table.part { table-layout: fixed; width: 0; }
figure.summary table { margin: 0; }
caption { caption-side: top; text-align: left; font-weight: bold; font-size: 1.1rem;
  padding: 0 0 0.4rem; }
caption .note { display: block; font-weight: normal; font-size: 0.9rem; }
th, td { padding: 0.1rem 1ch; vertical-align: baseline; }
thead tr:first-child > * { border-top: 2px solid #222; }
thead tr:last-child > * { border-bottom: 1px solid #222; }
thead th[scope="col"], thead td { text-align: center; white-space: nowrap; }
thead th.group { text-align: center; font-weight: bold; border-bottom: 1px solid #222; }
th[scope="row"] { text-align: left; font-weight: normal; }
table.summary th[scope="row"] { min-width: 14em; }
tbody tr.block th { text-align: left; padding-top: 1rem; border-bottom: 1px solid #bbb; }
tbody tr.variable th { text-align: left; font-style: italic; font-weight: normal;
  padding-top: 0.5rem; }
tbody tr.section th { text-align: left; font-weight: bold; padding-top: 0.7rem; }
tbody tr.continued th { padding-left: 3rem; }
tbody tr.gap > * { padding-top: 0.7rem; }
tbody:last-child tr:last-child > * { border-bottom: 2px solid #222; }
tfoot tr:first-child > * { border-top: 1px solid #222; padding-top: 0.3rem; }
tfoot tr:last-child > * { border-bottom: 2px solid #222; }
th .name, caption .name { font-family: "DejaVu Sans Mono", monospace; font-style: normal; color: #555;
  margin-left: 0.6em; }
td { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
td .f { display: inline-block; width: var(--f, 0); text-align: left; }
td .w { display: inline-block; min-width: calc(var(--l, 0ch) + var(--f, 0ch)); text-align: center; }
td sup { font-size: 0.75em; line-height: 0; }
figcaption .note, p.note { margin: 0.3rem 0 0; font-size: 0.85rem; max-width: 60rem; }
table.listing td, table.listing th { text-align: left; }
@media print {
  body { margin: 0; font-size: 9pt; color: #000; }
  table { font-size: 8.5pt; break-inside: auto; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; }
  figure.plot { break-inside: avoid; }
}
)css";
}

}  // namespace tabvar
