#!/usr/bin/env bash
# The window as a screen reader meets it: through AT-SPI on a private X
# server and a private D-Bus session, a small client in the place of Orca
# reads the names, values and texts of the controls, clicks the wind slider
# and hears the degrees box follow it; then it meets the tooltip of a number,
# and hears the context menu's items on each of five openings.
#
# usage: accessibility.sh BUILD_DIR TOOL LAYOUT OUT_DIR
BUILD=${1:?build directory}
TOOL=${2:?vantrel-e2e-tool}
LAYOUT=${3:?stored layout}
OUT=${4:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)

# A session bus of its own, so that nothing of the user's session answers;
# it ends with the script.
if [ -z "${VANTREL_PRIVATE_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed (scripts/packages.sh installs dbus-daemon)" >&2; exit 1; }
    VANTREL_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$HERE/lib.sh"

e2e_begin Xvfb xdotool xwininfo
# Debian's Python, which Debian's AT-SPI bindings belong to.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed (scripts/packages.sh installs it)"
start_x

step "the screen reader starts and listens"
"$PYTHON" "$HERE/screen-reader.py" vantrel "Wind Direction" 30 Degrees Radians "Maximum Wave Height On Shore" >"$OUT/screen-reader.txt" 2>"$OUT/screen-reader.log" &
READER_PID=$!
listening() { grep -qx listening "$OUT/screen-reader.txt" || { kill -0 "$READER_PID" 2>/dev/null || fail "the screen reader ended (see screen-reader.log)"; false; }; }
poll 20 listening || fail "the screen reader did not listen within $WAITED s (see screen-reader.log)"

start_app

step "the screen reader reads the window, clicks the wind slider and hears"
reader_done() { ! kill -0 "$READER_PID" 2>/dev/null; }
poll 40 reader_done || { kill "$READER_PID"; fail "the screen reader did not finish within $WAITED s (see screen-reader.txt)"; }
status=0
wait "$READER_PID" || status=$?
sed 's/^/   /' "$OUT/screen-reader.txt"
[ "$status" -eq 0 ] || fail "the screen reader ended with $status (see screen-reader.txt and screen-reader.log)"

# What Orca would say, written out from the window as a sighted user reads it.
expect_read() {
    local part=$1 expected=$2 actual
    actual=$(sed -n "/^$part:\$/,/^[a-z]/p" "$OUT/screen-reader.txt" | sed '1d;/^[a-z]/d;s/^  //')
    [ "$actual" = "$expected" ] || fail "$part, the screen reader read otherwise than expected:
$(diff <(echo "$expected") <(echo "$actual"))"
}
description='about "A drawing of the coast, the wind needle and the wave heights that reach the shore; the edit boxes hold the numbers"'
expect_read "before the click" "frame \"Vantrel\" $description
  push button \"Beach and Angles\"
  slider \"Wave Height at Sea\" value 1
  text \"Wave height at sea, value\" shows \"\"
  text \"Maximum Wave Height On Shore\" shows \"\"
  slider \"Wind Direction\" value 0
  text \"Radians\" shows \"\"
  text \"Degrees\" shows \"\"
  push button \"Clear\""
# A click in the channel moves the thumb by the page size, 2.
expect_read "after the click" "frame \"Vantrel\" $description
  push button \"Beach and Angles\"
  slider \"Wave Height at Sea\" value 1
  text \"Wave height at sea, value\" shows \"\"
  text \"Maximum Wave Height On Shore\" shows \"0\"
  slider \"Wind Direction\" value 2
  text \"Radians\" shows \"0.0349065850398866\"
  text \"Degrees\" shows \"2\"
  push button \"Clear\""
for line in 'slider "Wind Direction" announces 2' 'text "Degrees" announces "2"' 'text "Radians" announces "0.0349065850398866"'; do
    grep -qxF "  $line" "$OUT/screen-reader.txt" || fail "the screen reader never heard: $line"
done

step "the pointer at rest on radians row 0: a tool tip"
"$PYTHON" "$HERE/tooltip-reader.py" vantrel 84 18 20 >"$OUT/tooltip-reader.txt" 2>"$OUT/tooltip-reader.log" \
    || fail "no tool tip through AT-SPI: $(cat "$OUT/tooltip-reader.txt") (see tooltip-reader.log)"
sed 's/^/   /' "$OUT/tooltip-reader.txt"
grep -q '^tool tip "Segment 0|Radians: 0.540419500270584|Degrees: 30.9637565320735' "$OUT/tooltip-reader.txt" \
    || fail "the tool tip does not tell segment 0's numbers"

step "the menu, five times by the keyboard and the right button: its items each time"
menu_items=("Save Picture As..." "Copy Picture" "Copy Table" "About Vantrel" "Quit")
"$PYTHON" "$HERE/menu-reader.py" vantrel 5 "${menu_items[@]}" >"$OUT/menu-reader.txt" 2>"$OUT/menu-reader.log"
status=$?
sed 's/^/   /' "$OUT/menu-reader.txt"
[ "$status" -eq 0 ] || fail "an opening of the menu did not announce its items (see menu-reader.txt and menu-reader.log)"

step "still running"
kill -0 "$APP_PID" 2>/dev/null || fail "vantrel ended (see vantrel.log)"
echo "PASS: the window through AT-SPI in $SECONDS s"
