#!/usr/bin/env bash
# Real slider input on a private X server, counted in the handler runs it
# causes: held keys with the server's own auto-repeat, the left button held
# in the channel, quick clicks in the channel (press and release back to
# back, so the release waits while the first page's handler runs), wheel
# notches, and the right and middle buttons, which must leave every pixel,
# and the keyboard focus, as they were.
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
WIND=EditBoxWindDirectionDegrees WAVE=EditBoxWaveHeight
mapfile -t MASKS < <(control_masks "$HERE/../../app/Unit1.layout" | tr ' ' '\n')

# Where a slider's thumb stands centred, in client pixels: the sliders'
# left, width and range from the stored layout, less the thumb's 15 pixels.
thumb_x() {
    case $1 in
        "$WIND") echo $((16 + 7 + ($2 * 210 + 180) / 360)) ;;
        "$WAVE") echo $((16 + 7 + (($2 - 1) * 178 + 14) / 29)) ;;
    esac
}
WIND_Y=392 WAVE_Y=500  # the middle of each channel
last_shown() { shown "$1" 0 | tail -n1; }
all_runs() { echo $(($(runs "$WIND") + $(runs "$WAVE"))); }

# Fails when any handler runs in the next 2 s (scaled): nothing is left to drive one.
expect_no_more_runs() {
    local before
    before=$(all_runs)
    ran_again() { [ "$(all_runs)" != "$before" ]; }
    if poll 2 ran_again; then
        fail "a handler ran with no input: $(($(all_runs) - before)) runs after the event queue was idle"
    fi
}

# Checks that the runs of BOX since run FROM showed exactly the positions given.
expect_shown() {
    local box=$1 from=$2 got
    shift 2
    got=$(shown "$box" "$from" | tr '\n' ' ')
    [ "$got" = "$* " ] || fail "expected the runs to show '$*', got '${got% }'"
}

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
    bounded 5 xdotool keydown "$key" || fail "xdotool cannot press $key"
    repeated() { [ "$(runs "$WIND")" -ge $((from + 8)) ]; }
    poll 20 repeated || { xdotool keyup "$key"; fail "holding $key ran the handler $(($(runs "$WIND") - from)) times in $WAITED s"; }
    bounded 5 xdotool keyup "$key" || fail "xdotool cannot release $key"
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
# A thumb still paging runs again within one repeat tick; ten pass unrun.
paging() { [ "$(runs "$WIND")" != "$last" ]; }
standing() {
    last=$(runs "$WIND")
    [ "$last" -gt $((from + 3)) ] && ! poll 0.5 paging
}
poll 60 standing || { release; fail "the thumb did not come to a stand within $WAITED s ($(($(runs "$WIND") - from)) runs)"; }
release
handled
expect_steps_then_release "$from" 2 4
stood=$(shown "$WIND" 0 | tail -n1)
[ "$stood" -lt 360 ] || fail "the thumb paged to the end of the range instead of stopping at the pointer"

# A quick click pages once and ends; no repeat outlives it. Right of the
# thumb an End key follows (the click gave the slider the focus), which
# would set a stray repeat going.
quick_clicks() {
    local name=$1 box=$2 y=$3 max=$4 side at x page from
    for side in left right; do
        at=$(last_shown "$box")
        step "a quick click in the $name slider's channel, $side of the thumb at $at"
        if [ $side = left ]; then
            x=$(($(thumb_x "$box" "$at") - 25)) page=$((at - 2))
        else
            x=$(($(thumb_x "$box" "$at") + 25)) page=$((at + 2))
        fi
        from=$(runs "$box")
        move_to "$x" "$y"
        bounded 5 xdotool mousedown 1 mouseup 1 || fail "xdotool cannot click at ($x,$y)"
        if [ $side = left ]; then
            handled
            expect_shown "$box" "$from" "$page" "$page"
        else
            key End
            handled
            expect_shown "$box" "$from" "$page" "$page" "$max" "$max"
        fi
        expect_no_more_runs
    done
}
quick_clicks wind "$WIND" "$WIND_Y" 360
step "bring the wave-height slider to 15"
click_at 688 32
key Tab
key Home
for page in 1 2 3 4 5 6 7; do key Next; done
handled
[ "$(last_shown "$WAVE")" = 15 ] || fail "the wave-height slider stands at $(last_shown "$WAVE"), not 15"
quick_clicks wave-height "$WAVE" "$WAVE_Y" 30
step "after the quick clicks and \"Clear\", nothing is drawn"
settle cleared
expect_replay cleared clear

# A notch steps by 2 (three lines, at most a page) and ends at once: two runs
# for each, also at either end of the range, where it moves nothing. Button
# 4 turns the wheel up, toward the end of the range; 5 down.
notch() { bounded 5 xdotool click "$@" || fail "xdotool cannot turn the wheel"; }
step "wheel notches on the wind slider"
at=$(last_shown "$WIND")
move_to 100 "$WIND_Y"
from=$(runs "$WIND")
notch 5
handled
expect_shown "$WIND" "$from" $((at - 2)) $((at - 2))
move_to 100 "$WIND_Y"
from=$(runs "$WIND")
notch --repeat 3 --delay 1 5
handled
mapfile -t list < <(shown "$WIND" "$from")
echo "   three notches back to back: ${list[*]}"
[ ${#list[@]} -eq 6 ] || fail "three notches ran the handler ${#list[@]} times, not twice each"
[ "${list[4]}" = $((at - 8)) ] && [ "${list[5]}" = $((at - 8)) ] || fail "three notches from $((at - 2)) did not end twice at $((at - 8))"
step "wheel notches at either end of the wave-height slider's range"
for end in 30:4 1:5; do
    if [ "${end%:*}" = 1 ]; then
        click_at 688 32
        key Tab
        key Home
        handled
    fi
    [ "$(last_shown "$WAVE")" = "${end%:*}" ] || fail "the wave-height slider stands at $(last_shown "$WAVE"), not ${end%:*}"
    move_to 100 "$WAVE_Y"
    from=$(runs "$WAVE")
    notch "${end#*:}"
    handled
    expect_shown "$WAVE" "$from" "${end%:*}" "${end%:*}"
done

# The right and middle buttons, on the thumbs and in the channels, change
# nothing at all. "Clear" holds the focus throughout, so Space clicks it:
# its repaint, which also repaints the sliders, tells that the click before
# has been handled without moving the pointer.
space_clears() {
    local before
    before=$(grep -c '"op":"repaint"' "$TRACE")
    key space
    cleared() { [ "$(grep -c '"op":"repaint"' "$TRACE")" -gt "$before" ]; }
    poll 10 cleared
}
step "right and middle clicks leave every pixel and the focus"
handled
stood=$(last_shown "$WIND")
wave=$(last_shown "$WAVE")
from=$(all_runs)
for spot in "30 $WIND_Y" "$(thumb_x "$WIND" "$stood") $WIND_Y" "30 $WAVE_Y" "$(thumb_x "$WAVE" "$wave") $WAVE_Y"; do
    read -r x y <<<"$spot"
    move_to "$x" "$y"
    space_clears || fail "Space did not click \"Clear\" before the clicks at ($x,$y)"
    settle "before-$x-$y"
    for button in 3 2; do
        bounded 5 xdotool click "$button" || fail "xdotool cannot click button $button"
        space_clears || fail "after a click of button $button at ($x,$y), Space no longer clicks \"Clear\": the slider took the focus"
        settle "after-$button-$x-$y"
        RESULT=$("$TOOL" compare "$OUT/before-$x-$y.png" "$OUT/after-$button-$x-$y.png" --diff "$OUT/diff-$button-$x-$y.png") \
            || fail "button $button at ($x,$y) changed the window: $RESULT"
    done
done
[ "$(all_runs)" -eq "$from" ] || fail "right and middle clicks ran the handler $(($(all_runs) - from)) times"
now=$(last_shown "$WIND")
[ "$now" = "$stood" ] || fail "the wind slider moved from $stood to $now"
[ "$(last_shown "$WAVE")" = "$wave" ] || fail "the wave-height slider moved from $wave to $(last_shown "$WAVE")"

step "close the window"
"$TOOL" close "$WIN" || fail "cannot send the window WM_DELETE_WINDOW"
expect_exit_0
echo "PASS: slider input in $SECONDS s"
