#!/usr/bin/env bash
# The real window on a Wayland compositor: a headless weston draws it, the
# program having chosen Qt's Wayland platform by itself as in a Wayland
# session. The compositor places the window where it likes, so the fresh
# window is looked for in the whole screen and must match vantrel-replay's
# picture outside the child controls.
#
# usage: wayland.sh BUILD_DIR TOOL LAYOUT APP_ID OUT_DIR
BUILD=${1:?build directory}
TOOL=${2:?vantrel-e2e-tool}
LAYOUT=${3:?stored layout}
APP_ID=${4:?the desktop entry the window names}
OUT=${5:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

e2e_begin weston weston-screenshooter
mapfile -t MASKS < <(control_masks "$LAYOUT" | tr ' ' '\n')
[ ${#MASKS[@]} -eq 16 ] || fail "expected the 8 child controls in $LAYOUT, found $(( ${#MASKS[@]} / 2 ))"

start_weston
source "$HERE/../../scripts/display.sh"
vantrel_display_answers || fail "scripts/display.sh finds no display on the compositor just started: $VANTREL_NO_DISPLAY_REASON"

step "starting vantrel"
# No X server to fall back on: the window opens on Wayland or not at all.
# The client's protocol log shows what it tells the compositor.
env -u DISPLAY XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client "$BUILD/vantrel" >"$OUT/vantrel.log" 2>&1 &
APP_PID=$!

step "fresh window: nothing drawn"
replay fresh expose
RESULT=""
shown() {
    kill -0 "$APP_PID" 2>/dev/null || fail "vantrel ended (see vantrel.log)"
    grab_screen "$OUT/screen.png" && RESULT=$("$TOOL" find "$OUT/screen.png" "$OUT/fresh.expected.png" "${MASKS[@]}" --diff "$OUT/fresh.diff.png")
}
poll 20 shown || fail "within $WAITED s the screen showed no window like 'vantrel-replay expose': $RESULT (screen.png; differences in magenta: fresh.diff.png)"
echo "   $RESULT"

step "the window names its desktop entry"
grep -q "set_app_id(\"$APP_ID\")" "$OUT/vantrel.log" || fail "the window did not give the compositor the app id $APP_ID (see vantrel.log)"

step "still running"
kill -0 "$APP_PID" 2>/dev/null || fail "vantrel ended after showing its window (see vantrel.log)"
echo "PASS: the window on Wayland in $SECONDS s"
