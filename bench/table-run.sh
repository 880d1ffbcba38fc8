#!/usr/bin/env bash
# Whole-process wall time and peak memory of the full table written to /dev/null.
#   bench/table-run.sh [BUILD_DIR [RUNS]]     (defaults: build, 5 runs)
# Measures with GNU time (/usr/bin/time -v, Debian package "time") when it is
# there, otherwise (or with TABLE_RUN_RUSAGE=1) with run_usage, the getrusage
# wrapper built beside the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
table=$build/vantrel-table
args=(--wave 0..30 --wind 0..360)
[ -x "$table" ] || { echo "table-run: $table is not built" >&2; exit 1; }

gnu_time=0
[ -x /usr/bin/time ] && [ "${TABLE_RUN_RUSAGE:-0}" != 1 ] && gnu_time=1
if [ "$gnu_time" = 1 ]; then
  tool="/usr/bin/time -v"
else
  tool="$build/bench/run_usage"
  [ -x "$tool" ] || { echo "table-run: neither /usr/bin/time nor $tool is available" >&2; exit 1; }
fi

echo "$table ${args[*]} > /dev/null: $runs runs, measured with $tool"
walls=() rsss=()
for ((i = 1; i <= runs; i++)); do
  report=$(mktemp)
  if [ "$gnu_time" = 1 ]; then
    /usr/bin/time -v -o "$report" "$table" "${args[@]}" > /dev/null
    # "Elapsed (wall clock) time (h:mm:ss or m:ss): 0:00.60" to seconds.
    wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$report" |
           awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }')
    user=$(sed -n 's/.*User time (seconds): //p' "$report")
    sys=$(sed -n 's/.*System time (seconds): //p' "$report")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$report")
  else
    "$tool" "$table" "${args[@]}" 2> "$report"
    read -r wall user sys rss < <(sed -E 's/wall ([0-9.]+) s, user ([0-9.]+) s, sys ([0-9.]+) s, peak RSS ([0-9]+) KB/\1 \2 \3 \4/' "$report")
  fi
  rm -f "$report"
  echo "run $i: wall $wall s, user $user s, sys $sys s, peak RSS $rss KB"
  walls+=("$wall") rsss+=("$rss")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median: wall $(median "${walls[@]}") s, peak RSS $(median "${rsss[@]}") KB"
