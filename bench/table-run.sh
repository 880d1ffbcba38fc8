#!/usr/bin/env bash
# Whole-process wall time, CPU time and peak memory of the full table written
# to /dev/null.
#   bench/table-run.sh [--base COMMIT] [BUILD_DIR [RUNS]]   (defaults: build, 5 runs)
#
# With --base, vantrel-table is also built at COMMIT (exported with git archive
# into ${TMPDIR:-/tmp}/vantrel-table-base-COMMIT, reused on later calls), both
# tables are checked to be byte-identical in jsonl and csv, the two programs
# are run in turn, and the medians are reported with their ratios. On a shared,
# noisy machine only ratios from one run mean much.
#
# Measures with run_usage, the getrusage wrapper built beside the benchmarks,
# or with GNU time (/usr/bin/time, Debian package "time") where run_usage is
# not built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

base=
if [ "${1:-}" = --base ]; then
  [ $# -ge 2 ] || { echo "table-run: --base needs a commit" >&2; exit 2; }
  base=$2
  shift 2
fi
build=${1:-$root/build}
runs=${2:-5}
table=$build/vantrel-table
args=(--wave 0..30 --wind 0..360)
[ -x "$table" ] || { echo "table-run: $table is not built" >&2; exit 1; }

usage_tool=$build/bench/run_usage
if [ ! -x "$usage_tool" ]; then
  usage_tool=
  [ -x /usr/bin/time ] || { echo "table-run: neither $build/bench/run_usage nor /usr/bin/time is available" >&2; exit 1; }
fi

# Builds vantrel-table at a commit, alone, in the build type of $build.
build_base() {
  local commit dir type
  commit=$(git -C "$root" rev-parse --short=12 "$1^{commit}")
  dir=${TMPDIR:-/tmp}/vantrel-table-base-$commit
  if [ ! -f "$dir/.exported" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    git -C "$root" archive "$commit" | tar -x -C "$dir"
    touch "$dir/.exported"
  fi
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
  cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE="${type:-RelWithDebInfo}" -DVANTREL_GUI=OFF > "$dir/configure.log" 2>&1 ||
    { echo "table-run: configuring the base failed, see $dir/configure.log" >&2; exit 1; }
  cmake --build "$dir/build" --target vantrel-table > "$dir/build.log" 2>&1 ||
    { echo "table-run: building the base failed, see $dir/build.log" >&2; exit 1; }
  base_table=$dir/build/vantrel-table
}

# Runs one table and sets wall, cpu (user + sys) and rss (KB).
measure() {
  local report user sys
  report=$(mktemp)
  if [ -n "$usage_tool" ]; then
    "$usage_tool" "$@" 2> "$report"
    read -r wall user sys rss < <(sed -E 's/wall ([0-9.]+) s, user ([0-9.]+) s, sys ([0-9.]+) s, peak RSS ([0-9]+) KB/\1 \2 \3 \4/' "$report")
  else
    /usr/bin/time -f '%e %U %S %M' -o "$report" "$@" > /dev/null
    read -r wall user sys rss < "$report"
  fi
  rm -f "$report"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.3f", u + s }')
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

if [ -n "$base" ]; then
  build_base "$base"
  for format in jsonl csv; do
    if cmp -s <("$table" "${args[@]}" --format "$format") <("$base_table" "${args[@]}" --format "$format"); then
      echo "$format: byte-identical to $base"
    else
      echo "table-run: the $format table differs from $base's" >&2
      exit 1
    fi
  done
fi

echo "$table ${args[*]} > /dev/null: $runs runs, measured with ${usage_tool:-/usr/bin/time}"
walls=() cpus=() rsss=() base_walls=() base_cpus=() base_rsss=()
for ((i = 1; i <= runs; i++)); do
  measure "$table" "${args[@]}"
  echo "run $i: wall $wall s, cpu $cpu s, peak RSS $rss KB"
  walls+=("$wall") cpus+=("$cpu") rsss+=("$rss")
  if [ -n "$base" ]; then
    measure "$base_table" "${args[@]}"
    echo "run $i, base: wall $wall s, cpu $cpu s, peak RSS $rss KB"
    base_walls+=("$wall") base_cpus+=("$cpu") base_rsss+=("$rss")
  fi
done

# Constant memory: what one update and one wave height need, against the whole table.
measure "$table" --wave 10 --wind 0
one_update_rss=$rss
measure "$table" --wave 10 --wind 0..360
one_wave_rss=$rss

w=$(median "${walls[@]}") c=$(median "${cpus[@]}") r=$(median "${rsss[@]}")
echo "median: wall $w s, cpu $c s, peak RSS $r KB (one update alone: $one_update_rss KB, one wave height: $one_wave_rss KB)"
if [ -n "$base" ]; then
  bw=$(median "${base_walls[@]}") bc=$(median "${base_cpus[@]}") br=$(median "${base_rsss[@]}")
  echo "base median: wall $bw s, cpu $bc s, peak RSS $br KB"
  echo "ratio to base: wall $(ratio "$w" "$bw"), cpu $(ratio "$c" "$bc"), peak RSS $(ratio "$r" "$br")"
fi
