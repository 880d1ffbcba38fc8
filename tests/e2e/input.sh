#!/usr/bin/env bash
# Real slider input on a private X server, counted in the handler runs it
# causes: held keys with the server's own auto-repeat, the left button held
# in the channel, and the right and middle buttons.
#
# usage: input.sh BUILD_DIR TOOL TRACED OUT_DIR
#   TRACED is vantrel-e2e-traced: the window as the entry runs it, with a trace.
BUILD=${1:?build directory}
TOOL=${2:?vantrel-e2e-tool}
TRACED=${3:?vantrel-e2e-traced}
OUT=${4:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

e2e_begin
start_x
TRACE=$OUT/trace.jsonl
start_app "$TRACED" "$TRACE"
placed() { client_geometry && [ "$CX,$CY ${CW}x$CH" = "290,146 784x625" ]; }
poll 10 placed || fail "client area ${CW}x${CH} at ($CX,$CY), expected 784x625 at (290,146)"
WIND=EditBoxWindDirectionDegrees

# Checks the wind positions shown since run FROM: each STEP on from the one
# before, at least MIN of them, then the release once at the last position.
expect_steps_then_release() {
    local from=$1 step=$2 min=$3 list
    mapfile -t list < <(shown "$WIND" "$from")
    echo "   shown: ${list[*]}"
    [ ${#list[@]} -ge $((min + 1)) ] || fail "expected at least $min steps and the release, got ${#list[@]} runs"
    local last=$((${#list[@]} - 1)) i
    for ((i = 1; i < last; ++i)); do
        [ $((list[i] - list[i - 1])) -eq "$step" ] || fail "run $i showed ${list[i]} after ${list[i - 1]}: not one step of $step"
    done
    [ "${list[last]}" = "${list[last - 1]}" ] || fail "the release showed ${list[last]}, not the last position ${list[last - 1]}"
}

# Tab order: "Beach and Angles" 0, the wave-height slider 1, two edit boxes,
# the wind slider 4.
for held in Right:1 Next:2; do
    key=${held%:*} stepsize=${held#*:}
    step "hold $key on the wind slider"
    handled
    from=$(runs "$WIND")
    click_at 688 32
    for tab in 1 2 3 4; do key Tab; done
    timeout 5 xdotool keydown "$key" || fail "xdotool cannot press $key"
    repeated() { [ "$(runs "$WIND")" -ge $((from + 8)) ]; }
    poll 20 repeated || { xdotool keyup "$key"; fail "holding $key ran the handler $(($(runs "$WIND") - from)) times in 20 s"; }
    timeout 5 xdotool keyup "$key" || fail "xdotool cannot release $key"
    handled
    expect_steps_then_release "$from" "$stepsize" 8
done

# Held in the channel right of the thumb, the left button pages by 2 until
# the thumb reaches the pointer; standing there it runs nothing more until
# the release, which runs once.
step "hold the left button in the wind slider's channel"
handled
from=$(runs "$WIND")
press_at 140 392
last=-1
standing() {
    local now
    now=$(runs "$WIND")
    [ "$now" -gt $((from + 3)) ] && [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.5  # ten repeat ticks: a thumb still paging runs again within one
    return 1
}
poll 60 standing || { release; fail "the thumb did not come to a stand within 60 s ($(($(runs "$WIND") - from)) runs)"; }
release
handled
expect_steps_then_release "$from" 2 4
stood=$(shown "$WIND" 0 | tail -n1)
[ "$stood" -lt 360 ] || fail "the thumb paged to the end of the range instead of stopping at the pointer"

step "right and middle clicks in the channel"
from=$(runs "$WIND")
for button in 3 2; do
    for x in 30 230; do
        move_to "$x" 392
        timeout 5 xdotool click "$button" || fail "xdotool cannot click button $button"
    done
done
handled
[ "$(runs "$WIND")" -eq "$from" ] || fail "right and middle clicks ran the handler: $(shown "$WIND" "$from" | tr '\n' ' ')"
now=$(shown "$WIND" 0 | tail -n1)
[ "$now" = "$stood" ] || fail "the wind slider moved from $stood to $now"

step "close the window"
"$TOOL" close "$WIN" || fail "cannot send the window WM_DELETE_WINDOW"
expect_exit_0
echo "PASS: slider input in $SECONDS s"
