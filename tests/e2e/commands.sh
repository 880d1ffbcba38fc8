#!/usr/bin/env bash
# The window's menu and keys on a private X server with real input, with or
# without a window manager: the right button opens the menu and "Copy Table"
# puts the update on the clipboard as vantrel-table prints it; Ctrl+C does
# the same; Ctrl+S saves the picture under a name typed into the dialog, the
# same as vantrel-replay's and of its size, the 784x625 the window was made
# for, whatever the frame; the pointer at rest over a number shows a tooltip,
# which leaves the client area as it was; F1 opens About and Escape closes
# it; Ctrl+Q ends the program with status 0.
#
# usage: commands.sh none|openbox BUILD_DIR TOOL LAYOUT OUT_DIR
WM=${1:?window manager: none or openbox}
BUILD=${2:?build directory}
TOOL=${3:?vantrel-e2e-tool}
LAYOUT=${4:?stored layout}
OUT=${5:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

e2e_begin Xvfb xdotool xwininfo xprop import convert identify xclip
mapfile -t MASKS < <(control_masks "$LAYOUT" | tr ' ' '\n')
start_x
[ "$WM" = openbox ] && start_openbox
start_app
if [ "$WM" = openbox ]; then
    # openbox's frame is thinner than the one the window was made for: the client area is larger.
    placed() { frame_extents && [ "$FT" -gt 0 ] && client_geometry && [ "$CW" -gt 784 ] && [ "$CH" -gt 625 ]; }
    poll 10 placed || fail "client area ${CW}x${CH} (frame $FL,$FR,$FT,$FB), expected one larger than 784x625 in a frame"
    bounded 5 xdotool windowactivate --sync "$WIN" || fail "openbox did not activate the window"
else
    placed() { client_geometry && [ "$CX,$CY ${CW}x$CH" = "290,146 784x625" ]; }
    poll 10 placed || fail "client area ${CW}x${CH} at ($CX,$CY), expected 784x625 at (290,146)"
fi

clipboard() { bounded 5 xclip -selection clipboard -o "$@" 2>/dev/null; }
# Polls until the clipboard's text/csv is the file's bytes.
clipboard_is() {
    has() { clipboard -t text/csv >"$RUNTIME/clip.csv" && cmp -s "$RUNTIME/clip.csv" "$1"; }
    poll 10 has "$1"
}
visible_window() { bounded 5 xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

step "\"Beach and Angles\", then the wave-height slider one step by the keyboard"
click_at 688 32
key Tab
key Right
expected_table=$RUNTIME/table.csv
"$BUILD/vantrel-table" --wave 2 --wind 0 --format csv --separator . >"$expected_table" || fail "vantrel-table failed"
settle drawn "$RUNTIME/last.ppm"
expect_replay drawn beach wave=2

step "right button -> Copy Table"
echo nothing | bounded 5 xclip -selection clipboard -i
move_to 500 300
bounded 5 xdotool click 3 || fail "xdotool cannot click the right button"
menu_open() { bounded 5 xdotool search --onlyvisible --class vantrel 2>/dev/null | grep -vqx "$WIN"; }
poll 10 menu_open || fail "no menu opened within $WAITED s"
for _ in 1 2 3; do key Down; done
key Return
clipboard_is "$expected_table" || fail "the clipboard's text/csv is not what vantrel-table prints (see clip.csv)"
tr ',' '\t' <"$expected_table" >"$RUNTIME/table.tsv"
clipboard >"$RUNTIME/clip.txt" && cmp -s "$RUNTIME/clip.txt" "$RUNTIME/table.tsv" \
    || fail "the clipboard's text is not the table with tabs"
echo "   text/csv and text as vantrel-table prints them"

step "Ctrl+C with the focus on the slider"
echo nothing | bounded 5 xclip -selection clipboard -i
key ctrl+c
clipboard_is "$expected_table" || fail "Ctrl+C did not copy the table"

step "Ctrl+S, a typed name, Return"
saved=$OUT/saved.png
key ctrl+s
poll 10 visible_window "Save Picture As" || fail "no dialog \"Save Picture As\" within $WAITED s"
# Keys typed before the dialog has the focus go elsewhere.
dialog=$(bounded 5 xdotool search --onlyvisible --name "^Save Picture As\$" | head -n1)
dialog_focused() { [ "$(bounded 5 xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
poll 10 dialog_focused || fail "the dialog \"Save Picture As\" did not take the focus within $WAITED s"
bounded 10 xdotool type --delay 5 "$saved" || fail "xdotool cannot type"
key Return
written() { [ -s "$saved" ]; }
poll 10 written || fail "no picture at $saved within $WAITED s"
dialog_gone() { ! visible_window "Save Picture As"; }
poll 10 dialog_gone || fail "the dialog stayed open"
replay saved beach wave=2
size=$(identify -format '%wx%h' "$saved") || fail "identify cannot read $saved"
[ "$size" = 784x625 ] || fail "the saved picture is $size, expected 784x625"
"$TOOL" compare "$saved" "$OUT/saved.expected.png" "${MASKS[@]}" >/dev/null \
    || fail "the saved picture differs from vantrel-replay's outside the controls"
echo "   784x625, the same as vantrel-replay's"

step "the pointer at rest on radians row 0 shows a tooltip"
settle before
move_to 84 18
tooltip_shown() {
    local w
    for w in $(bounded 5 xdotool search --onlyvisible --class vantrel 2>/dev/null); do
        bounded 5 xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP && return 0
    done
    return 1
}
poll 10 tooltip_shown || fail "no tooltip within $WAITED s"
move_to 700 300
tooltip_gone() { ! tooltip_shown; }
poll 10 tooltip_gone || fail "the tooltip stayed"
grab "$RUNTIME/after.ppm" && convert "$RUNTIME/after.ppm" "$OUT/after-tooltip.png" || fail "import failed"
"$TOOL" compare "$OUT/after-tooltip.png" "$OUT/before.png" >/dev/null \
    || fail "the client area changed under the tooltip"
echo "   shown, and the client area as it was"

step "F1 opens About, Escape closes it"
key F1
poll 10 visible_window "About Vantrel" || fail "no window \"About Vantrel\" within $WAITED s"
key Escape
about_gone() { ! visible_window "About Vantrel"; }
poll 10 about_gone || fail "Escape did not close About"

step "Ctrl+Q"
key ctrl+q
expect_exit_0
echo "PASS"
