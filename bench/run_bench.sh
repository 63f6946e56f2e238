#!/usr/bin/env bash
# Whole-process and microbenchmarks of numtab, tabvar and the record
# machinery; `make bench` builds the programs and runs this script.
#
#   bench/run_bench.sh BUILD_DIR
#
# Generated inputs go to BUILD_DIR/bench-inputs (about 210 MB). Prints
# one table of medians and ratios, all measured in this run, and whether
# each target is met. Exits non-zero if a program fails, if numtab, the
# awk program and the hand-written loop disagree on a single byte, or if
# a field conversion differs from the C library; a missed target is
# reported, not an error.
#
# ROUNDS (default 11) sets the timed runs of each whole-process command,
# TABVAR_ROUNDS (default 51) those of tabvar (the text report and every
# export format) and its floors.
set -euo pipefail

build=${1:?usage: run_bench.sh BUILD_DIR}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rounds=${ROUNDS:-11}
tabvar_rounds=${TABVAR_ROUNDS:-51}
inputs="$build/bench-inputs"
tools="$build/bench"
numtab="$build/numtab/numtab"
tabvar="$build/tabvar/tabvar"
measure="$tools/measure"
mkdir -p "$inputs/tabvar"

for tool in awk wc cmp; do
  command -v "$tool" >/dev/null || { echo "run_bench: $tool is needed" >&2; exit 1; }
done

# ---- inputs (made again only when the generator changed) ----
source_of() {  # BYTES FILE
  if [ ! -s "$2" ] || [ "$tools/gen_source" -nt "$2" ]; then
    echo "generating $2" >&2
    "$tools/gen_source" "$1" > "$2.tmp" && mv "$2.tmp" "$2"
  fi
}
big="$inputs/source-200mb.f"
small="$inputs/source-10mb.f"
source_of 200000000 "$big"
source_of 10000000 "$small"
# Many files: 200 sources of 1 MB, for numtab's workers.
many="$inputs/many"
mkdir -p "$many"
if [ ! -s "$many/source-200.f" ] || [ "$tools/gen_source" -nt "$many/source-200.f" ]; then
  echo "generating 200 files of 1 MB in $many" >&2
  for i in $(seq 1 200); do "$tools/gen_source" 1000000 "$i" > "$many/source-$i.f"; done
fi
many_files=("$many"/source-*.f)
(cd "$inputs/tabvar" && "$tools/gen_tabvar_input")

# ---- same output: numtab, the awk program and the hand-written floor ----
for file in "$small" "$big"; do
  "$numtab" < "$file" > "$inputs/listing.numtab"
  awk -f "$here/numtab.awk" < "$file" > "$inputs/listing.awk"
  "$tools/numtab_floor" < "$file" > "$inputs/listing.floor"
  for other in awk floor; do
    if ! cmp "$inputs/listing.numtab" "$inputs/listing.$other"; then
      echo "run_bench: numtab and the $other program differ on $file" >&2
      exit 1
    fi
  done
done
echo "numtab, numtab.awk, numtab_floor: identical listings ($(wc -c < "$inputs/listing.numtab") bytes on 200 MB)" >&2
rm -f "$inputs/listing.numtab" "$inputs/listing.awk" "$inputs/listing.floor"
# tabvar must run the largest input through to the report.
(cd "$inputs/tabvar" && "$tabvar" < stdin.txt > "$inputs/tabvar-report.txt")
grep -q "PART III" "$inputs/tabvar-report.txt" || { echo "run_bench: tabvar wrote no report" >&2; exit 1; }

# ---- whole processes; each line: NAME WALL_S CPU_S PEAK_KB ----
results="$inputs/results.txt"
echo "timing numtab, wc -l, awk and numtab_floor on 200 MB ($rounds rounds)" >&2
"$measure" "$rounds" "$big" numtab "$numtab" -- wc_l wc -l -- awk awk -f "$here/numtab.awk" \
  -- floor_loop "$tools/numtab_floor" -- numtab_quiet "$numtab" --no-warnings > "$results"
# --check exits 1 when it finds an error, and the generated sources have
# many: the wrapper turns that into success, and only a fatal error fails.
checked() { printf '%s' "\"$numtab\" $* >/dev/null 2>&1; test \$? -le 1"; }
echo "timing numtab --check --xref on 200 MB ($rounds rounds)" >&2
"$measure" "$rounds" "$big" listing_sh sh -c "\"$numtab\" >/dev/null" \
  -- check_xref sh -c "$(checked --check --xref)" >> "$results"
echo "timing numtab on 200 files of 1 MB, -j 1 and -j 2 ($rounds rounds)" >&2
"$measure" "$rounds" /dev/null many_j1 "$numtab" -j 1 "${many_files[@]}" \
  -- many_j2 "$numtab" -j 2 "${many_files[@]}" \
  -- many_check_j1 sh -c "$(checked -j 1 --check --xref "$many"/source-*.f)" \
  -- many_check_j2 sh -c "$(checked -j 2 --check --xref "$many"/source-*.f)" >> "$results"
echo "peak memory of numtab on 10 MB and 200 MB" >&2
"$measure" 5 "$small" numtab_10mb "$numtab" | sed 's/^/mem_/' >> "$results"
"$measure" 5 "$big" numtab_200mb "$numtab" | sed 's/^/mem_/' >> "$results"
echo "timing tabvar on the largest input ($tabvar_rounds rounds)" >&2
formats="csv scsv markdown latex html json docx svg"
format_commands=()
for format in $formats; do
  format_commands+=(-- "tabvar_$format" "$tabvar" --format "$format")
  format_commands+=(-- "tabvar_summary_$format" "$tabvar" --format "$format" --table summary)
  # Every export of the largest input must be written whole, both tables.
  for table in full summary; do
    (cd "$inputs/tabvar" &&
      "$tabvar" --format "$format" --table "$table" < stdin.txt > "$inputs/tabvar-$table.$format") ||
      { echo "run_bench: tabvar --format $format --table $table failed" >&2; exit 1; }
  done
done
(cd "$inputs/tabvar" && "$measure" "$tabvar_rounds" stdin.txt tabvar "$tabvar" -- \
  floor "$tools/empty_main" -- floor_stdcxx "$tools/empty_main_stdcxx" "${format_commands[@]}") \
  >> "$results"

# ---- microbenchmarks: medians of 5 repetitions, CPU time per item ----
echo "field conversion microbenchmarks" >&2
"$tools/record_io_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 --benchmark_time_unit=ns --benchmark_format=console \
  > "$inputs/micro-full.txt" 2>/dev/null
if grep -q "ERROR OCCURRED" "$inputs/micro-full.txt"; then
  echo "run_bench: a microbenchmark failed its exactness check:" >&2
  grep "ERROR OCCURRED" "$inputs/micro-full.txt" >&2
  exit 1
fi
echo "record source microbenchmarks" >&2
"$tools/record_source_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 --benchmark_time_unit=ns --benchmark_format=console \
  >> "$inputs/micro-full.txt" 2>/dev/null
awk '$1 ~ /_median$/ { name = $1; sub(/_median$/, "", name); print "micro " name, $4 }' \
  "$inputs/micro-full.txt" > "$inputs/micro.txt"

# ---- the table ----
awk -v results="$results" -v micro="$inputs/micro.txt" '
function row(what, value, unit, base_what, base_value, ratio, target, met) {
  printf "| %-44s | %10s %-2s | %-26s | %10s | %8s | %-22s | %-3s |\n", what, value, unit, base_what, base_value, ratio, target, met
}
function yes(ok) { return ok ? "yes" : "NO" }
BEGIN {
  while ((getline line < results) > 0) {
    split(line, f, " "); wall[f[1]] = f[2]; cpu[f[1]] = f[3]; peak[f[1]] = f[4]
  }
  while ((getline line < micro) > 0) { split(line, f, " "); ns[f[2]] = f[3] }
  print "| measurement                                  |    median     | beside                     |     median |    ratio | target                 | met |"
  print "|----------------------------------------------|---------------|----------------------------|------------|----------|------------------------|-----|"
  r = wall["numtab"] / wall["wc_l"]
  row("numtab, 200 MB source, wall", sprintf("%.3f", wall["numtab"]), "s", "wc -l, same file", sprintf("%.3f s", wall["wc_l"]), sprintf("%.2f", r), "<= 2 x wc -l", yes(r <= 2))
  r = cpu["numtab"] / cpu["wc_l"]
  row("numtab, 200 MB source, CPU", sprintf("%.3f", cpu["numtab"]), "s", "wc -l, same file", sprintf("%.3f s", cpu["wc_l"]), sprintf("%.2f", r), "(<= 2 x wc -l)", yes(r <= 2))
  r = wall["numtab_quiet"] / wall["wc_l"]
  row("numtab --no-warnings, 200 MB source, wall", sprintf("%.3f", wall["numtab_quiet"]), "s", "wc -l, same file", sprintf("%.3f s", wall["wc_l"]), sprintf("%.2f", r), "<= 1.5 x wc -l", yes(r <= 1.5))
  r = cpu["numtab_quiet"] / cpu["wc_l"]
  row("numtab --no-warnings, 200 MB source, CPU", sprintf("%.3f", cpu["numtab_quiet"]), "s", "wc -l, same file", sprintf("%.3f s", cpu["wc_l"]), sprintf("%.2f", r), "(<= 1.5 x wc -l)", yes(r <= 1.5))
  r = wall["floor_loop"] / wall["wc_l"]
  row("hand-written loop (numtab_floor), wall", sprintf("%.3f", wall["floor_loop"]), "s", "wc -l, same file", sprintf("%.3f s", wall["wc_l"]), sprintf("%.2f", r), "(context)", "")
  r = wall["awk"] / wall["numtab"]
  row("numtab, 200 MB source, wall", sprintf("%.3f", wall["numtab"]), "s", "numtab.awk (same output)", sprintf("%.3f s", wall["awk"]), sprintf("%.1f x", r), ">= 25 x faster", yes(r >= 25))
  r = cpu["awk"] / cpu["numtab"]
  row("numtab, 200 MB source, CPU", sprintf("%.3f", cpu["numtab"]), "s", "numtab.awk (same output)", sprintf("%.3f s", cpu["awk"]), sprintf("%.1f x", r), "(>= 25 x faster)", yes(r >= 25))
  r = wall["check_xref"] / wall["listing_sh"]
  row("numtab --check --xref, 200 MB source, wall", sprintf("%.3f", wall["check_xref"]), "s", "listing, same file", sprintf("%.3f s", wall["listing_sh"]), sprintf("%.2f", r), "<= 3 x listing", yes(r <= 3))
  row("numtab --check --xref, 200 MB, peak RSS", peak["check_xref"], "kB", "listing, same file", peak["listing_sh"] " kB", sprintf("%.2f", peak["check_xref"] / peak["listing_sh"]), "(context)", "")
  r = wall["many_j1"] / wall["many_j2"]
  row("numtab -j 2, 200 files of 1 MB, wall", sprintf("%.3f", wall["many_j2"]), "s", "-j 1, same files", sprintf("%.3f s", wall["many_j1"]), sprintf("%.2f x", r), ">= 1.7 x faster", yes(r >= 1.7))
  r = wall["many_check_j1"] / wall["many_check_j2"]
  row("numtab -j 2 --check --xref, 200 files, wall", sprintf("%.3f", wall["many_check_j2"]), "s", "-j 1, same files", sprintf("%.3f s", wall["many_check_j1"]), sprintf("%.2f x", r), ">= 1.7 x faster", yes(r >= 1.7))
  r = peak["mem_numtab_200mb"] / peak["mem_numtab_10mb"]
  row("numtab peak RSS, 200 MB source", peak["mem_numtab_200mb"], "kB", "10 MB source", peak["mem_numtab_10mb"] " kB", sprintf("%.3f", r), "<= 1.10", yes(r <= 1.10))
  r = wall["tabvar"] / wall["floor"]
  row("tabvar, largest input, wall", sprintf("%.2f", 1000 * wall["tabvar"]), "ms", "empty C++ program", sprintf("%.2f ms", 1000 * wall["floor"]), sprintf("%.2f", r), "<= 2.5 x floor", yes(r <= 2.5))
  r = wall["tabvar"] / wall["floor_stdcxx"]
  row("tabvar, largest input, wall", sprintf("%.2f", 1000 * wall["tabvar"]), "ms", "empty, libstdc++ loaded", sprintf("%.2f ms", 1000 * wall["floor_stdcxx"]), sprintf("%.2f", r), "(context)", "")
  row("tabvar peak RSS", peak["tabvar"], "kB", "empty C++ program", peak["floor"] " kB", sprintf("%.2f", peak["tabvar"] / peak["floor"]), "", "")
  n = split("csv scsv markdown latex html json docx svg", formats, " ")
  for (i = 1; i <= n; ++i) {
    r = wall["tabvar_" formats[i]] / wall["tabvar"]
    row("tabvar --format " formats[i] ", largest input, wall", sprintf("%.2f", 1000 * wall["tabvar_" formats[i]]), "ms", "tabvar text report", sprintf("%.2f ms", 1000 * wall["tabvar"]), sprintf("%.2f", r), "<= 2 x text report", yes(r <= 2))
    r = wall["tabvar_summary_" formats[i]] / wall["tabvar"]
    row("  the same, --table summary", sprintf("%.2f", 1000 * wall["tabvar_summary_" formats[i]]), "ms", "tabvar text report", sprintf("%.2f ms", 1000 * wall["tabvar"]), sprintf("%.2f", r), "<= 2 x text report", yes(r <= 2))
  }
  n = split("I10 BM_I10_record_io BM_I10_snprintf|F10.3 BM_F_record_io/F10_3_estimates BM_F_snprintf/F10_3_estimates|F7.2 BM_F_record_io/F7_2_t_statistics BM_F_snprintf/F7_2_t_statistics|F10.2 BM_F_record_io/F10_2_likelihoods BM_F_snprintf/F10_2_likelihoods|D10.2 BM_D10_2_record_io BM_D10_2_snprintf|E15.7 BM_real_record_io/E15_7 BM_e_snprintf/E15_7|ES14.6 BM_real_record_io/ES14_6 BM_e_snprintf/ES14_6|EN15.6 BM_real_record_io/EN15_6 BM_e_snprintf/EN15_6|G14.6 BM_real_record_io/G14_6 BM_e_snprintf/G14_6|D20.12 in BM_parse/D20_12_record_io BM_strtod/D20_12_strtod|F12.4 in BM_parse/F12_4_record_io BM_strtod/F12_4_strtod", pairs, "|")
  for (i = 1; i <= n; ++i) {
    k = split(pairs[i], p, " ")
    label = p[1]; ours = p[k - 1]; theirs = p[k]
    if (k == 4) label = p[1] " " p[2]
    base = (theirs ~ /strtod/) ? "strtod" : "snprintf"
    r = ns[theirs] / ns[ours]
    row(label " field conversion (exact), per value", sprintf("%.1f", ns[ours]), "ns", base ", same precision", sprintf("%.1f ns", ns[theirs]), sprintf("%.2f x", r), ">= 1 x C library", yes(r >= 1))
  }
  # 4 MiB scanned per iteration; 4 MiB of lines per iteration, counted below.
  for (way = 1; way <= 3; ++way) {
    name = (way == 1) ? "plain" : (way == 2) ? "sse2" : "avx2"
    if (("BM_scan/" name) in ns) row("line feed scan, " name ", 4 MiB", sprintf("%.0f", ns["BM_scan/" name] / 1000), "us", "", "", sprintf("%.1f GB/s", 4194304 / ns["BM_scan/" name]), "(context)", "")
  }
  row("numtab line fields read in place", sprintf("%.2f", ns["BM_lines_in_place"] / 1e6), "ms", "copied into variables", sprintf("%.2f ms", ns["BM_lines_copied"] / 1e6), sprintf("%.2f x", ns["BM_lines_copied"] / ns["BM_lines_in_place"]), "(context)", "")
  row("F10.3 value cell via write_in_memory", sprintf("%.1f", ns["BM_cell_F10_3_write_in_memory"]), "ns", "snprintf %10.3f", sprintf("%.1f ns", ns["BM_F_snprintf/F10_3_estimates"]), sprintf("%.2f x", ns["BM_F_snprintf/F10_3_estimates"] / ns["BM_cell_F10_3_write_in_memory"]), "(context)", "")
  row("F10.3 value cell via a prepared write", sprintf("%.1f", ns["BM_cell_F10_3_prepared_write"]), "ns", "write_in_memory, same cell", sprintf("%.1f ns", ns["BM_cell_F10_3_write_in_memory"]), sprintf("%.2f x", ns["BM_cell_F10_3_write_in_memory"] / ns["BM_cell_F10_3_prepared_write"]), "(context)", "")
}'
