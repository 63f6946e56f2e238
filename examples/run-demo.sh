#!/bin/sh
# Runs the two programs on the examples and shows their output in a UTF-8
# terminal: the programs write ISO 8859-1 with CR LF line ends, converted
# here for display only. The raw outputs are kept in BUILD_DIR/demo/.
#
#   examples/run-demo.sh BUILD_DIR      (make demo does this)
set -eu

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
examples=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out="$build/demo"
mkdir -p "$out"

show() {
  iconv -f latin1 -t utf-8 <"$1" | tr -d '\r'
}

heading() {
  printf '\n==== %s\n==== %s\n\n' "$1" "$2"
}

heading "tabvar: three variants of a Box-Cox model of dwelling prices, English report" \
  "cd examples/tabvar && tabvar < english.card"
(cd "$examples/tabvar" && "$build/tabvar/tabvar" <english.card >"$out/tabvar-english.txt")
show "$out/tabvar-english.txt"

heading "tabvar: the same comparison as a web page with its coefficient plot, and the plot alone" \
  "cd examples/tabvar && tabvar --format html < english.card"
(cd "$examples/tabvar" && "$build/tabvar/tabvar" --format html --output "$out/tabvar-english.html" <english.card)
(cd "$examples/tabvar" && "$build/tabvar/tabvar" --format svg --output "$out/tabvar-plot.svg" <english.card)
printf '%s\n' "$out/tabvar-english.html" "$out/tabvar-plot.svg"

heading "numtab: statement labels of a fixed-form source, module by module" \
  "numtab < examples/numtab/boxcox.f"
"$build/numtab/numtab" <"$examples/numtab/boxcox.f" >"$out/numtab-boxcox.txt"
show "$out/numtab-boxcox.txt"

heading "numtab: the label checks of both example sources (status 1: faults.f has errors)" \
  "numtab --check examples/numtab/*.f"
status=0
(cd "$examples/.." && "$build/numtab/numtab" --check examples/numtab/boxcox.f examples/numtab/faults.f) ||
  status=$?
[ "$status" -eq 1 ] || { echo "run-demo: numtab --check ended with status $status, not 1" >&2; exit 1; }

printf '\n==== tabvar and the listing ended with exit status 0. Raw outputs (ISO 8859-1, CR LF):\n'
printf '====   %s\n' "$out/tabvar-english.txt" "$out/numtab-boxcox.txt"
printf '==== The web page and the coefficient plot (UTF-8), to open in a browser:\n'
printf '====   %s\n' "$out/tabvar-english.html" "$out/tabvar-plot.svg"
printf '==== The French report: cd examples/tabvar && %s < french.card\n' "$build/tabvar/tabvar"
