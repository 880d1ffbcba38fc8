#!/usr/bin/env bash
# vantrel-table on a long generated coast against NumPy computing the same
# rows in double precision (bench/numpy_table.py), side by side in one run:
# wall time, CPU time and peak memory of each, and their ratios.
#   bench/coast-table-run.sh [BUILD_DIR [RUNS [POINTS]]]   (defaults: build, 5 runs, 2000 points)
#
# The coast is a seeded random walk of POINTS points (steps of up to 40
# pixels each way, never none); both programs write the CSV table of wave
# height 10 over the whole wind circle, 361 x (POINTS - 1) rows, to
# /dev/null, in turns. Before timing, both tables are written once and
# compared: the same rows and columns, and how many rows read alike to the
# last digit (NumPy's double arithmetic differs from the model's extended
# steps in some last digits).
#
# Our side is build/bench/coast_table, vantrel-table's table on a coast file.
# Needs Debian's python3-numpy (apt-get install python3-numpy), run by
# /usr/bin/python3; measures with run_usage, built beside the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
points=${3:-2000}
ours=$build/bench/coast_table
usage_tool=$build/bench/run_usage
python=/usr/bin/python3
numpy_table=$root/bench/numpy_table.py
args=(--wave 10 --wind 0..360)

for tool in "$ours" "$usage_tool"; do
  [ -x "$tool" ] || { echo "coast-table-run: $tool is not built" >&2; exit 1; }
done
"$python" -c 'import numpy' 2>/dev/null ||
  { echo "coast-table-run: $python has no NumPy: apt-get install python3-numpy" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-coast-table.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A coast file of $1 points: the seeded walk.
walk() {
  awk -v n="$1" -v seed=19 'BEGIN {
    srand(seed); x = 0; y = 0; print "x,y"; print x "," y
    for (i = 1; i < n; i++) {
      do { dx = int(rand() * 81) - 40; dy = int(rand() * 81) - 40 } while (dx == 0 && dy == 0)
      x += dx; y += dy; print x "," y
    }
  }'
}
coast=$work/coast.csv
walk "$points" > "$coast"

"$ours" "$coast" "${args[@]}" --format csv > "$work/ours.csv"
"$python" "$numpy_table" "$coast" "${args[@]}" > "$work/numpy.csv"
rows=$(($(wc -l < "$work/ours.csv") - 1))
[ "$rows" -eq $(($(wc -l < "$work/numpy.csv") - 1)) ] ||
  { echo "coast-table-run: the two tables have different numbers of rows" >&2; exit 1; }
# Line by line, ours then NumPy's: the same wave, wind and segment in nine
# columns, and how many rows read alike (the header is not counted).
alike=$(paste -d '\n' "$work/ours.csv" "$work/numpy.csv" | awk -F, '
  NR % 2 { line = $0; columns = NF; key = $1 "," $2 "," $3; next }
  { if (NF != 9 || columns != 9 || $1 "," $2 "," $3 != key) bad = 1; if ($0 == line) same++ }
  END { if (bad) print "bad"; else print same - 1 }')
[ "$alike" != bad ] || { echo "coast-table-run: the two tables differ in their columns or rows" >&2; exit 1; }
echo "coast of $points points: $rows rows each, $alike of them alike to the last digit"

# Runs one program and sets wall, cpu (user + sys) and rss (KB).
measure() {
  local report user sys
  report=$(mktemp)
  "$usage_tool" "$@" 2> "$report"
  read -r wall user sys rss < <(sed -E 's/wall ([0-9.]+) s, user ([0-9.]+) s, sys ([0-9.]+) s, peak RSS ([0-9]+) KB/\1 \2 \3 \4/' "$report")
  rm -f "$report"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "-" }'; }

# Memory follows the coast, not the table: one wave height and four winds
# on longer coasts of the same walk.
for n in 20000 100000; do
  walk "$n" > "$work/long.csv"
  measure "$ours" "$work/long.csv" --wave 10 --wind 0..3 --format csv
  echo "coast of $n points, 4 updates: peak RSS $rss KB"
done

walls=() cpus=() rsss=() np_walls=() np_cpus=() np_rsss=()
for ((i = 1; i <= runs; i++)); do
  measure "$ours" "$coast" "${args[@]}" --format csv
  echo "run $i, vantrel: wall $wall s, cpu $cpu s, peak RSS $rss KB"
  walls+=("$wall") cpus+=("$cpu") rsss+=("$rss")
  measure "$python" "$numpy_table" "$coast" "${args[@]}"
  echo "run $i, NumPy:   wall $wall s, cpu $cpu s, peak RSS $rss KB"
  np_walls+=("$wall") np_cpus+=("$cpu") np_rsss+=("$rss")
done

w=$(median "${walls[@]}") c=$(median "${cpus[@]}") r=$(median "${rsss[@]}")
nw=$(median "${np_walls[@]}") nc=$(median "${np_cpus[@]}") nr=$(median "${np_rsss[@]}")
echo "median, vantrel: wall $w s, cpu $c s, peak RSS $r KB"
echo "median, NumPy:   wall $nw s, cpu $nc s, peak RSS $nr KB"
echo "vantrel / NumPy: wall $(ratio "$w" "$nw"), cpu $(ratio "$c" "$nc"), peak RSS $(ratio "$r" "$nr")"
