#!/usr/bin/env bash
# The real window on a private X server, driven by real mouse and keyboard
# input, its pictures compared pixel by pixel with vantrel-replay's.
#
# usage: window.sh none|openbox BUILD_DIR TOOL LAYOUT OUT_DIR
#   none     no window manager: the client area is 784x625 at (290,146)
#   openbox  under openbox: the outer frame is 800x663 at (290,146)
WM=${1:?window manager: none or openbox}
BUILD=${2:?build directory}
TOOL=${3:?vantrel-e2e-tool}
LAYOUT=${4:?stored layout}
OUT=${5:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

e2e_begin
mapfile -t MASKS < <(control_masks "$LAYOUT" | tr ' ' '\n')
[ ${#MASKS[@]} -eq 16 ] || fail "expected the 8 child controls in $LAYOUT, found $(( ${#MASKS[@]} / 2 ))"

start_x
[ "$WM" = openbox ] && start_openbox
source "$HERE/../../scripts/display.sh"
vantrel_display_answers || fail "scripts/display.sh finds no display on the X server just started"
start_app

# Where the window stands. The window manager may still be settling its
# frame, so the geometry is polled.
step "window position and size"
name=$(bounded 5 xprop -id "$WIN" _NET_WM_NAME | sed -n 's/^[^=]*= //p')
[ "$name" = '"   Vantrel"' ] || fail "the window's title is $name, expected \"   Vantrel\""
if [ "$WM" = openbox ]; then
    placed() {
        client_geometry && frame_extents || return 1
        [ "$FT" -gt 0 ] && [ $((CX - FL)),$((CY - FT)) = 290,146 ] && [ $((CW + FL + FR))x$((CH + FT + FB)) = 800x663 ]
    }
    poll 10 placed || fail "outer frame $((CW + FL + FR))x$((CH + FT + FB)) at ($((CX - FL)),$((CY - FT))) (frame $FL,$FR,$FT,$FB), expected 800x663 at (290,146)"
    echo "   outer frame 800x663 at (290,146), client ${CW}x${CH}"
else
    placed() { client_geometry && [ "$CX,$CY ${CW}x$CH" = "290,146 784x625" ]; }
    poll 10 placed || fail "client area ${CW}x${CH} at ($CX,$CY), expected 784x625 at (290,146)"
    echo "   client area 784x625 at (290,146)"
fi
icon=$(bounded 5 xprop -id "$WIN" -notype 32c _NET_WM_ICON | head -c 200)
[[ $icon == *"= "[1-9]* ]] || fail "the window shows no icon (_NET_WM_ICON is missing)"

step "fresh window: nothing drawn"
expect_replay_once_painted fresh expose

step "click \"Beach and Angles\""
click_at 688 32
settle beach "$RUNTIME/last.ppm"
expect_pixel beach 62 21 '#FF0000'   # a segment marker
expect_replay beach beach

step "click \"Clear\""
click_at 733 68
settle clear "$RUNTIME/last.ppm"
expect_replay clear beach clear
"$TOOL" compare "$OUT/clear.png" "$OUT/fresh.png" "${MASKS[@]}" >/dev/null || fail "\"Clear\" did not leave the fresh, silver window"
expect_pixel clear 62 21 '#C0C0C0'

# The button keeps the focus after its click; Tab goes on to the wave-height
# slider. Right and Left step by 1, Page Down and Page Up by 2.
step "keys on the wave-height slider"
click_at 688 32
settle beach-again "$RUNTIME/last.ppm"
key Tab
for key in Right Next Left Prior; do
    key "$key"
    settle "key-$key" "$RUNTIME/last.ppm"
done
expect_replay key-Prior beach clear beach wave=2 wave=4 wave=3 wave=1

# A drag of the wind slider's thumb through the channel and past its right
# end: the last steps and the release leave it at 360. The positions passed
# on the way depend on the style's pixel mapping, so "Clear" wipes them and a
# click on the thumb draws the end position alone: pressing the thumb does not
# notify, its release does, at the unchanged position (without that
# notification the window would stay silver).
step "drag the wind slider's thumb to its right end"
press_at 23 392
for x in 60 100 150 200 260 320; do move_to "$x" 394; done
release
settle dragged "$RUNTIME/last.ppm"
click_at 733 68
settle dragged-clear "$RUNTIME/last.ppm"
click_at 234 392
settle thumb-at-end "$RUNTIME/last.ppm"
expect_replay thumb-at-end beach clear beach wave=2 wave=4 wave=3 wave=1 wind=360 clear wind=360

# Every step of this drag lies past the left end, so each notifies 0, and the
# picture after it is exactly the replay's.
step "drag the wind slider's thumb past its left end"
press_at 234 392
for x in -10 -30 -60; do move_to "$x" 390; done
release
settle drag-left "$RUNTIME/last.ppm"
expect_replay drag-left beach clear beach wave=2 wave=4 wave=3 wave=1 wind=360 clear wind=360 wind=0

step "close the window"
if [ "$WM" = openbox ]; then
    # openbox's own close shortcut, which asks the window to close.
    bounded 5 xdotool windowactivate --sync "$WIN" || fail "openbox did not activate the window"
    key alt+F4
else
    "$TOOL" close "$WIN" || fail "cannot send the window WM_DELETE_WINDOW"
fi
expect_exit_0
echo "PASS: the window under '$WM' in $SECONDS s"
