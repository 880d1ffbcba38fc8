#!/usr/bin/env bash
# Start-up of Vantrel against a bare Qt window with the same controls, side by
# side, on a private Xvfb display: the time from launch until the window is
# mapped, and the peak resident memory (VmHWM) once it has settled.
#
# usage: bench/render/startup.sh [BUILD_DIR] [RUNS] [OTHER_VANTREL]
#        (defaults: build, 7, none)
#
# OTHER_VANTREL, another build of the program (an older commit's, say), takes
# its turn too and is set against both. The programs take turns, so drift on
# a shared machine hits them alike.
# The window is found by polling `xdotool search` every 5 ms: its --sync mode
# looks only twice a second, far too coarse for a start-up of a fifth of a
# second. Every wait is bounded; Xvfb and whatever was started are stopped on
# any exit.
set -euo pipefail

build=${1:-build}
runs=${2:-7}
other=${3:-}
vantrel=$build/vantrel
bare=$build/bench/render/bare_window
for program in "$vantrel" "$bare" ${other:+"$other"}; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing; build it first" >&2; exit 2; }
done
for tool in Xvfb xdotool timeout; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-startup.XXXXXX")
xvfb=""
running=""
cleanup() {
  if [ -n "$running" ]; then kill "$running" 2>/dev/null || true; wait "$running" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A free display, chosen by Xvfb itself and written to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; echo "startup.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$scratch/display" ] || { echo "startup.sh: Xvfb named no display within 10 s" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

now_ns() { date +%s%N; }

# One start: prints "milliseconds-to-window peak-kB".
measure() {
  local program=$1 title=$2 start deadline shown peak
  start=$(now_ns)
  "$program" >"$scratch/out.log" 2>&1 &
  running=$!
  deadline=$((start + 20000000000))
  until timeout 2 xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    kill -0 "$running" 2>/dev/null || { cat "$scratch/out.log" >&2; echo "startup.sh: $program ended early" >&2; exit 1; }
    [ "$(now_ns)" -lt "$deadline" ] || { echo "startup.sh: no window '$title' within 20 s" >&2; exit 1; }
    sleep 0.005
  done
  shown=$(( ($(now_ns) - start) / 1000000 ))
  sleep 0.5  # let it settle: the first paint, the idle loop
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$running/status")
  kill "$running"
  wait "$running" 2>/dev/null || true
  running=""
  echo "$shown $peak"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }

: >"$scratch/vantrel" && : >"$scratch/bare" && : >"$scratch/other"
measure "$vantrel" "Vantrel" >/dev/null  # warm the file cache for all
measure "$bare" "Bare Qt window" >/dev/null
[ -z "$other" ] || measure "$other" "Vantrel" >/dev/null
for _ in $(seq "$runs"); do
  measure "$vantrel" "Vantrel" >>"$scratch/vantrel"
  measure "$bare" "Bare Qt window" >>"$scratch/bare"
  [ -z "$other" ] || measure "$other" "Vantrel" >>"$scratch/other"
done

vt=$(cut -d' ' -f1 "$scratch/vantrel" | median); vm=$(cut -d' ' -f2 "$scratch/vantrel" | median)
bt=$(cut -d' ' -f1 "$scratch/bare" | median); bm=$(cut -d' ' -f2 "$scratch/bare" | median)
echo "start-up on Xvfb $DISPLAY, median of $runs runs each, taking turns"
printf '%-22s %18s %16s\n' "" "to shown window" "peak RSS"
printf '%-22s %15s ms %13s kB\n' "vantrel" "$vt" "$vm" "bare Qt window" "$bt" "$bm"
if [ -n "$other" ]; then
  ot=$(cut -d' ' -f1 "$scratch/other" | median); om=$(cut -d' ' -f2 "$scratch/other" | median)
  printf '%-22s %15s ms %13s kB\n' "other vantrel" "$ot" "$om"
fi
awk -v vt="$vt" -v bt="$bt" -v vm="$vm" -v bm="$bm" \
  'BEGIN {printf "%-22s %17.2fx %15.2fx\n", "vantrel / bare", vt / bt, vm / bm}'
if [ -n "$other" ]; then
  awk -v ot="$ot" -v bt="$bt" -v om="$om" -v bm="$bm" -v vt="$vt" -v vm="$vm" 'BEGIN {
    printf "%-22s %17.2fx %15.2fx\n", "other / bare", ot / bt, om / bm
    printf "%-22s %17.2fx %15.2fx\n", "vantrel / other", vt / ot, vm / om }'
fi
