#!/usr/bin/env bash
# The window's tooltip and menu on Wayland, with real input: weston runs as a
# window of a private X server (its X11 backend), so xdotool's pointer and
# keys reach the program as a Wayland seat's. The tooltip over a number and
# the menu of the right button each show on the compositor's screen, and once
# they are gone the client area is what vantrel-replay draws; Ctrl+Q ends the
# program with status 0.
#
# usage: wayland-popups.sh BUILD_DIR TOOL LAYOUT OUT_DIR
BUILD=${1:?build directory}
TOOL=${2:?vantrel-e2e-tool}
LAYOUT=${3:?stored layout}
OUT=${4:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

e2e_begin Xvfb xdotool weston weston-screenshooter convert identify
mapfile -t MASKS < <(control_masks "$LAYOUT" | tr ' ' '\n')
start_x 1280x1024x24
start_weston x11

step "starting vantrel on Wayland"
# Qt's Wayland client leaves blocks of libwayland's and of a plugin it has
# unloaded at exit, which LeakSanitizer cannot tell from ours by name: in the
# sanitized build the window's leaks are checked by every other test, and
# here only its addresses and undefined behaviour.
[ "${SANITIZED:-OFF}" = ON ] && export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
env -u DISPLAY XDG_SESSION_TYPE=wayland "$BUILD/vantrel" >"$OUT/vantrel.log" 2>&1 &
APP_PID=$!

# The compositor draws the pointer into its screenshots: the box it covers,
# at client pixels, is left out of every comparison.
CURSOR=()
pointer_at() { move_to "$1" "$2"; CURSOR=(--mask "$(($1 - 4)),$(($2 - 4)),36,36"); }

# The client area as it is on the screen now, cut out at (CX,CY).
client() {
    grab_screen "$RUNTIME/screen.png" &&
        convert "$RUNTIME/screen.png" -crop "${CW}x${CH}+${CX}+${CY}" +repage "$OUT/$1.png"
}
# Whether the client area is the replay's picture NAME outside the controls.
is() {
    client "$1" && RESULT=$("$TOOL" compare "$OUT/$1.png" "$OUT/$1.expected.png" "${MASKS[@]}" "${CURSOR[@]}")
}
matches() { poll 10 is "$1"; }
# Whether the client area differs from the replay's picture BASE: a window
# of the program's own has come over it.
differs() {
    client "$1" && ! "$TOOL" compare "$OUT/$1.png" "$OUT/$2.expected.png" "${MASKS[@]}" "${CURSOR[@]}" >/dev/null
}
# Gives the input (a command) again every 5 s (scaled), up to 4 times, until
# the check (the rest of the words) holds: a compositor under load may drop
# the first of a pointer's events into a window. WAITED is then the whole.
TRIES=4 EACH=5
again() {
    local input=$1 try
    shift
    for ((try = 0; try < TRIES; ++try)); do
        $input
        poll "$EACH" "$@" && return 0
    done
    WAITED=$(scaled $((TRIES * EACH)))
    return 1
}
alive() { kill -0 "$APP_PID" 2>/dev/null || fail "vantrel ended (see vantrel.log)"; }

step "finding the window"
# The pointer leaves the compositor's window and comes back into its far
# corner, away from where it places windows: the compositor takes motion
# only after the pointer has entered, which a pointer already inside when
# its window was made never did.
enter_corner() {
    bounded 5 xdotool mousemove 1279 1023 && bounded 5 xdotool mousemove 1195 955 ||
        fail "xdotool cannot move the pointer"
}
replay fresh expose
CW=$(identify -format %w "$OUT/fresh.expected.png") CH=$(identify -format %h "$OUT/fresh.expected.png")
found() { alive; enter_corner; grab_screen "$OUT/screen.png" && RESULT=$("$TOOL" find "$OUT/screen.png" "$OUT/fresh.expected.png" "${MASKS[@]}"); }
poll 20 found || fail "within $WAITED s the screen showed no window like 'vantrel-replay expose': $RESULT (screen.png)"
read -r CX CY < <(sed -n 's/^found at (\([0-9]*\),\([0-9]*\)).*/\1 \2/p' <<<"$RESULT")
[ -n "$CX" ] || fail "cannot read the window's place from: $RESULT"
echo "   client area at ($CX,$CY)"

step "\"Beach and Angles\" by a click"
replay beach beach
pointer_at 688 32
left_click() { bounded 5 xdotool click 1 || fail "xdotool cannot click"; }
again left_click is beach || fail "the window did not come to match 'vantrel-replay beach': $RESULT"

step "the pointer at rest on radians row 0 shows a tooltip"
rest_on_row_0() { pointer_at 80 16; pointer_at 84 18; }
again rest_on_row_0 differs tooltip beach || fail "no tooltip showed within $WAITED s"
pointer_at 700 300
cp "$OUT/beach.expected.png" "$OUT/after-tooltip.expected.png"
matches after-tooltip || fail "after the tooltip the client area is not as before: $RESULT"
echo "   shown, and the client area as it was"

step "the right button opens the menu, Escape closes it"
right_click() { bounded 5 xdotool click 3 || fail "xdotool cannot click the right button"; }
again right_click differs menu beach || fail "no menu showed within $WAITED s"
key Escape
cp "$OUT/beach.expected.png" "$OUT/after-menu.expected.png"
matches after-menu || fail "after the menu the client area is not as before: $RESULT"
echo "   shown, and the client area as it was"

step "Ctrl+Q"
quit() { key ctrl+q; }
ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
again quit ended || fail "vantrel still runs $WAITED s after the first Ctrl+Q"
wait "$APP_PID"
status=$?
APP_PID=""
[ "$status" -eq 0 ] || fail "vantrel ended with status $status after Ctrl+Q"
echo "PASS: tooltip and menu on Wayland in $SECONDS s"
