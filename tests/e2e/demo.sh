#!/usr/bin/env bash
# What ./run does without a screen (scripts/demo.sh): one line that says no
# display was found, the demonstration picture, and where it is; exit 0.
#
# usage: demo.sh SOURCE_DIR BUILD_DIR TOOL OUT_DIR
ROOT=${1:?source directory} BUILD=${2:?build directory} TOOL=${3:?vantrel-e2e-tool} OUT=${4:?output directory}
source "$(dirname "$0")/lib.sh"
rm -rf "$OUT" && mkdir -p "$OUT" || exit 1
export XDG_RUNTIME_DIR=$OUT
failures=0
fail() { echo "FAIL ($case): $*" >&2; failures=$((failures + 1)); }

# case | how the display is missing | what the first line must name
while IFS='|' read -r case environment reason; do
    picture=$OUT/$case/vantrel-demo.png
    output=$(bounded 30 env -u DISPLAY -u WAYLAND_DISPLAY $environment VANTREL_BUILD_DIR="$BUILD" \
        VANTREL_DEMO_PNG="$picture" bash "$ROOT/scripts/demo.sh" 2>&1)
    status=$?
    echo "-- $case:"
    sed 's/^/   /' <<<"$output"
    [ "$status" -eq 0 ] || fail "scripts/demo.sh ended with $status, expected 0"
    [ "$(wc -l <<<"$output")" -eq 2 ] || fail "expected two lines: no display, then where the picture is"
    first=$(head -n1 <<<"$output")
    [[ $first == "No display found ($reason"* ]] || fail "the first line does not say: No display found ($reason...)"
    [[ $(tail -n1 <<<"$output") == *": $picture" ]] || fail "the last line does not name $picture"
    [ -s "$picture" ] || { fail "no picture at $picture"; continue; }
    # The red box of the first radians number, the white disc at the wind
    # needle's centre and the needle's red half (wind 45: up and to the right).
    for probe in "82 16 #FF0000" "90 260 #FFFFFF" "100 250 #FF0000"; do
        read -r x y want <<<"$probe"
        got=$("$TOOL" pixel "$picture" "$x" "$y") || { fail "cannot read $picture"; break; }
        [ "$got" = "$want" ] || fail "pixel ($x,$y) of the demonstration is $got, expected $want"
    done
done <<'CASES'
unset||neither DISPLAY nor WAYLAND_DISPLAY is set
dead-x|DISPLAY=:|the X server on DISPLAY=: does not answer
dead-wayland|WAYLAND_DISPLAY=no-such-compositor|no Wayland compositor at
CASES

[ "$failures" -eq 0 ] || { echo "pictures kept in $OUT" >&2; exit 1; }
echo "PASS: the demonstration without a display"
