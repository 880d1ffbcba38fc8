#!/usr/bin/env bash
# The controls keep the fresh window's picture on a private X server, with
# or without a window manager: after any sequence of pointer moves and right
# and middle clicks on the sliders and the buttons, the client area, once the
# pointer has left the controls, is the active fresh window's pixel for pixel
# (the sliders' ticks in the highlight's shade, not grey).
#
# usage: controls.sh none|openbox BUILD_DIR TOOL OUT_DIR
WM=${1:?window manager: none or openbox}
BUILD=${2:?build directory}
TOOL=${3:?vantrel-e2e-tool}
OUT=${4:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

e2e_begin
start_x
[ "$WM" = openbox ] && start_openbox
start_app
if [ "$WM" = openbox ]; then
    framed() { frame_extents && [ "$FT" -gt 0 ] && client_geometry; }
    poll 10 framed || fail "openbox gave the window no frame within $WAITED s"
else
    client_geometry || fail "xwininfo cannot tell where the window stands"
fi

# Client pixels of each target: the channel and the thumb (at its start
# position) of either slider, and the buttons; a bare point of the drawing
# area where nothing reacts to the pointer.
declare -A AT=(
    [wind]="150 392" [wind-thumb]="23 392" [wave]="150 500" [wave-thumb]="23 500"
    [beach]="688 32" [clear]="733 68"
)
REST="500 300"

menu_open() { bounded 5 xdotool search --onlyvisible --class vantrel 2>/dev/null | grep -vqx "$WIN"; }
menu_gone() { ! menu_open; }

# One step, ACTION@TARGET: move (the pointer alone), right or middle (a click).
# The right button on a button opens the window's menu, which Escape closes.
perform() {
    local action=${1%@*} target=${1#*@} button
    [ -n "${AT[$target]:-}" ] || fail "no target '$target'"
    # shellcheck disable=SC2086
    move_to ${AT[$target]}
    case $action in
        move) return 0 ;;
        right) button=3 ;;
        middle) button=2 ;;
        *) fail "no action '$action'" ;;
    esac
    bounded 5 xdotool click "$button" || fail "xdotool cannot click button $button"
    if [ "$action" = right ] && [[ $target != wind* && $target != wave* ]]; then
        poll 10 menu_open || fail "the right button on '$target' opened no menu within $WAITED s"
        key Escape
        poll 10 menu_gone || fail "Escape did not close the menu"
    fi
}

# The pointer back at rest, the picture once it holds still.
at_rest() {
    # shellcheck disable=SC2086
    move_to $REST
    settle "$1"
}

step "the fresh window, active"
# Without a window manager nothing activates the window until it is clicked.
# shellcheck disable=SC2086
click_at $REST
active() { [ "$(bounded 5 xdotool getwindowfocus 2>/dev/null)" = "$WIN" ]; }
poll 10 active || fail "the window did not take the focus within $WAITED s"
at_rest fresh

SEQUENCES=(
    "right@wind right@wave middle@wind"
    "move@wind move@wave move@wind move@wave"
    "middle@wave middle@wind middle@wave-thumb right@wind-thumb right@wave-thumb"
    "right@beach middle@beach right@clear middle@clear right@wind middle@wave"
    "middle@wind-thumb right@wind middle@wind right@wave move@wind-thumb move@wave-thumb"
)
n=0
for sequence in "${SEQUENCES[@]}"; do
    n=$((n + 1))
    step "sequence $n: $sequence"
    for action in $sequence; do perform "$action"; done
    at_rest "after-$n"
    "$TOOL" compare "$OUT/after-$n.png" "$OUT/fresh.png" --diff "$OUT/after-$n.diff.png" >"$RUNTIME/result" \
        || fail "after '$sequence' the window is not the fresh one's: $(cat "$RUNTIME/result") (differences in magenta: after-$n.diff.png)"
    echo "   $(cat "$RUNTIME/result")"
done

"$TOOL" close "$WIN" || fail "cannot send the window WM_DELETE_WINDOW"
expect_exit_0
echo "PASS: the controls under '$WM' in $SECONDS s"
