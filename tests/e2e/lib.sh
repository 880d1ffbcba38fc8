# Shared by the end-to-end scripts: a private X server, an optional window
# manager, the program under test, screenshots and their comparison, and a
# cleanup that runs however the script ends. Sourced, never run.
#
# The sourcing script sets BUILD (the build directory with vantrel and
# vantrel-replay), TOOL (vantrel-e2e-tool), OUT (a directory for its pictures
# and logs, emptied here) and, optionally, LIMIT (seconds before it gives up,
# already scaled: ctest sets it).
#
# Every limit here and in the scripts is written for a quiet, unsanitized
# 8-core machine, with room for a busy one, and goes through `scaled`: times
# the one time factor that ctest hands every test (tests/TimeFactor.cmake),
# 1 when a script is run by hand.

set -uo pipefail

TIME_FACTOR=${VANTREL_TIME_FACTOR:-1}
[[ $TIME_FACTOR =~ ^[1-9][0-9]*$ ]] || { echo "VANTREL_TIME_FACTOR is '$TIME_FACTOR', not a whole number" >&2; exit 1; }

# scaled SECONDS: a base limit (whole or decimal seconds) times the factor.
scaled() { awk -v s="$1" -v f="$TIME_FACTOR" 'BEGIN { print s * f }'; }

# bounded SECONDS COMMAND...: runs COMMAND, ended once the scaled SECONDS pass.
bounded() {
    local limit
    limit=$(scaled "$1")
    shift
    timeout "$limit" "$@"
}

# Polls COMMAND... every 50 ms until it succeeds or the scaled SECONDS pass.
# On failure WAITED holds the limit it waited, for the message.
poll() {
    local limit end
    limit=$(scaled "$1")
    shift
    end=$(($(date +%s%N) + $(awk -v s="$limit" 'BEGIN { printf "%d", s * 1000 }') * 1000000))
    until "$@"; do
        [ "$(date +%s%N)" -lt "$end" ] || { WAITED=$limit; return 1; }
        sleep 0.05
    done
}

STEP="starting"
XVFB_PID="" WESTON_PID="" WM_PID="" APP_PID="" WATCHDOG_PID=""
RUNTIME=""

step() { STEP="$*"; echo "-- $STEP"; }

fail() {
    echo "FAIL ($STEP): $*" >&2
    echo "   pictures and logs kept in $OUT" >&2
    exit 1
}

# Stops one process that this script started, by its id: politely, then not.
stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    kill -TERM "$pid" 2>/dev/null
    pid_gone() { ! kill -0 "$pid" 2>/dev/null; }
    poll 2 pid_gone || kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

cleanup() {
    local status=$?
    trap - EXIT TERM INT
    stop_pid "$APP_PID"
    stop_pid "$WM_PID"
    stop_pid "$XVFB_PID"
    stop_pid "$WESTON_PID"
    stop_pid "$WATCHDOG_PID"
    [ -n "$RUNTIME" ] && rm -rf "$RUNTIME"
    exit "$status"
}

gave_up() { fail "gave up after ${LIMIT}s"; }

# Call first: empties OUT, arms the cleanup and the time limit, and checks
# that the given tools (by default the X server's) are there.
e2e_begin() {
    local tools=("$@")
    [ ${#tools[@]} -gt 0 ] || tools=(Xvfb xdotool xwininfo xprop import convert)
    LIMIT=${LIMIT:-$(scaled 90)}
    rm -rf "$OUT" && mkdir -p "$OUT" || { echo "cannot make $OUT" >&2; exit 1; }
    trap cleanup EXIT
    trap gave_up TERM INT
    # Silent, so that it never holds the test runner's output open.
    ( exec >/dev/null 2>&1 </dev/null
      trap 'kill "$nap" 2>/dev/null; exit 0' TERM
      sleep "$LIMIT" & nap=$!
      wait "$nap" && kill -TERM $$ ) &
    WATCHDOG_PID=$!
    RUNTIME=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e.XXXXXX") || fail "cannot make a runtime directory"
    chmod 700 "$RUNTIME"
    # Qt and openbox keep their files here, away from the user's.
    export XDG_RUNTIME_DIR=$RUNTIME XDG_CONFIG_HOME=$RUNTIME/config XDG_CACHE_HOME=$RUNTIME/cache
    export XDG_DATA_HOME=$RUNTIME/data HOME=$RUNTIME
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP
    for tool in "${tools[@]}"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/packages.sh installs it)"
    done
}

# Starts Xvfb on a display number that it picks itself, with a screen of
# WxHxDEPTH (1280x1024x24 unless given); exports DISPLAY.
start_x() {
    step "starting Xvfb"
    local numberfile=$RUNTIME/display screen=${1:-1280x1024x24}
    : >"$numberfile"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$numberfile" >"$OUT/xvfb.log" 2>&1 &
    XVFB_PID=$!
    has_number() { grep -q '^[0-9][0-9]*$' "$numberfile"; }
    poll 15 has_number || fail "Xvfb did not report a display within $WAITED s (see xvfb.log)"
    export DISPLAY=":$(head -n1 "$numberfile")"
    echo "   X server on $DISPLAY"
}

# Starts a headless weston (software rendering, no panel, no animations, a
# plain background) on a private socket; exports WAYLAND_DISPLAY. --debug
# lets weston-screenshooter read the screen. `start_weston x11` runs it as a
# window of the X server started before instead, at (0,0) and 1200x960, so
# that xdotool's input reaches its clients as a seat's; the pointer can be
# put beyond it, where it is neither drawn nor anyone's.
start_weston() {
    local backend=(--backend=headless-backend.so --width=1280 --height=1024)
    [ "${1:-}" = x11 ] && backend=(--backend=x11-backend.so --width=1200 --height=960)
    step "starting weston"
    cat >"$RUNTIME/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
startup-animation=none
INI
    weston "${backend[@]}" --use-pixman --debug \
        --socket=vantrel-e2e --config="$RUNTIME/weston.ini" >"$OUT/weston.log" 2>&1 &
    WESTON_PID=$!
    listening() { [ -S "$XDG_RUNTIME_DIR/vantrel-e2e" ]; }
    poll 15 listening || fail "weston opened no socket within $WAITED s (see weston.log)"
    export WAYLAND_DISPLAY=vantrel-e2e
    echo "   weston on $WAYLAND_DISPLAY"
}

# The compositor's whole screen, as weston-screenshooter saves it.
grab_screen() {
    local shots=$RUNTIME/shots
    rm -rf "$shots" && mkdir -p "$shots" || return 1
    (cd "$shots" && bounded 10 weston-screenshooter) >>"$OUT/screenshooter.log" 2>&1 || return 1
    local files=("$shots"/*.png)
    [ -f "${files[0]}" ] && mv "${files[0]}" "$1"
}

wm_owns_screen() { bounded 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

start_openbox() {
    step "starting openbox"
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/packages.sh installs it)"
    openbox --sm-disable >"$OUT/openbox.log" 2>&1 &
    WM_PID=$!
    poll 15 wm_owns_screen || fail "openbox did not take the screen within $WAITED s (see openbox.log)"
}

# Starts the program (or the command given) and waits for its window; sets WIN.
start_app() {
    [ $# -gt 0 ] || set -- "$BUILD/vantrel"
    step "starting $(basename "$1")"
    "$@" >"$OUT/vantrel.log" 2>&1 &
    APP_PID=$!
    WIN=$(bounded 20 xdotool search --sync --onlyvisible --name '^   Vantrel$' 2>/dev/null | head -n1)
    [ -n "$WIN" ] || fail "no window named '   Vantrel' appeared within $(scaled 20) s (see vantrel.log)"
    echo "   window $WIN"
}

# The window's client area on the screen: sets CX CY CW CH.
client_geometry() {
    local info
    info=$(bounded 5 xwininfo -id "$WIN") || return 1
    CX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    CY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    CW=$(sed -n 's/^ *Width: *//p' <<<"$info")
    CH=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

# The frame the window manager reports: sets FL FR FT FB (all 0 without one).
frame_extents() {
    local value
    value=$(bounded 5 xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p')
    FL=0 FR=0 FT=0 FB=0
    [ -n "$value" ] && IFS=', ' read -r FL FR FT FB <<<"$value"
    return 0
}

# The rectangles of the child controls (buttons, sliders, edit boxes), as
# --mask arguments, read from the stored layout.
control_masks() {
    awk '
        /^T[A-Za-z]+/ { kind = $1; l = t = w = h = "" }
        /^  Left = /   { l = $3 } /^  Top = / { t = $3 } /^  Width = / { w = $3 }
        /^  Height = / { h = $3
                         if (kind == "TButton" || kind == "TTrackBar" || kind == "TEdit")
                             printf "--mask %s,%s,%s,%s\n", l, t, w, h }
    ' "$1"
}

# A screenshot of the window's client area, as PPM (no metadata, so that
# two of the same picture are the same file).
grab() { bounded 10 import -window "$WIN" "ppm:$1" 2>>"$OUT/import.log"; }

# Waits until the window's picture has changed from FILE (when given) and
# then holds still over two screenshots; leaves it in $OUT/NAME.png.
settle() {
    local name=$1 before=${2:-} a=$RUNTIME/a.ppm b=$RUNTIME/b.ppm
    changed() { grab "$a" && ! cmp -s "$a" "$before"; }
    still() { grab "$b" && { cmp -s "$a" "$b" || { mv "$b" "$a"; false; }; }; }
    if [ -n "$before" ]; then poll 10 changed || fail "the window did not change within $WAITED s"; else grab "$a" || fail "import failed"; fi
    poll 10 still || fail "the window did not hold still within $WAITED s"
    cp "$a" "$RUNTIME/last.ppm"
    convert "$a" "$OUT/$name.png" || fail "cannot convert the screenshot"
}

# Real input through the X server (XTEST), at client pixels of the window.
move_to() { bounded 5 xdotool mousemove $((CX + $1)) $((CY + $2)) || fail "xdotool cannot move the pointer to ($1,$2)"; }
click_at() { move_to "$1" "$2"; bounded 5 xdotool click 1 || fail "xdotool cannot click at ($1,$2)"; }
press_at() { move_to "$1" "$2"; bounded 5 xdotool mousedown 1 || fail "xdotool cannot press the button at ($1,$2)"; }
release() { bounded 5 xdotool mouseup 1 || fail "xdotool cannot release the button"; }
key() { bounded 5 xdotool key "$1" || fail "xdotool cannot press $1"; }

replay() {
    local name=$1
    shift
    env -u DISPLAY "$BUILD/vantrel-replay" --png "$OUT/$name.expected.png" "$@" 2>>"$OUT/replay.log" \
        || fail "vantrel-replay $* failed (see replay.log)"
}

same_as_replay() {
    RESULT=$("$TOOL" compare "$OUT/$1.png" "$OUT/$1.expected.png" "${MASKS[@]}" --diff "$OUT/$1.diff.png")
}

# Renders the same actions with vantrel-replay and compares the window's
# drawing surface outside the child controls with it.
expect_replay() {
    local name=$1 status=0
    shift
    replay "$name" "$@"
    same_as_replay "$name" || status=$?
    case $status in
        0) echo "   $name: $RESULT" ;;
        1) fail "the window differs from 'vantrel-replay $*': $RESULT (differences in magenta: $name.diff.png)" ;;
        *) fail "comparing $name failed" ;;
    esac
}

# The first picture: polls until the window, once painted, matches the
# replay, since nothing tells when its first paint has reached the screen.
expect_replay_once_painted() {
    local name=$1
    shift
    replay "$name" "$@"
    painted() { grab "$RUNTIME/a.ppm" && convert "$RUNTIME/a.ppm" "$OUT/$name.png" && same_as_replay "$name"; }
    poll 10 painted || fail "within $WAITED s the window did not come to match 'vantrel-replay $*': $RESULT (differences in magenta: $name.diff.png)"
    cp "$RUNTIME/a.ppm" "$RUNTIME/last.ppm"
    echo "   $name: $RESULT"
}

expect_pixel() {
    local name=$1 x=$2 y=$3 want=$4 got
    got=$("$TOOL" pixel "$OUT/$name.png" "$x" "$y") || fail "cannot read pixel ($x,$y) of $name.png"
    [ "$got" = "$want" ] || fail "pixel ($x,$y) of $name.png is $got, expected $want"
}

# Handler runs in the trace that vantrel-e2e-traced writes to $TRACE: each
# run of a slider's handler sets its edit box once. `runs BOX` counts them,
# `shown BOX FROM` prints the texts of the runs after the first FROM.
runs() { grep -c "\"name\":\"$1\"" "$TRACE"; }
shown() { grep -o "\"name\":\"$1\",\"text\":\"[^\"]*\"" "$TRACE" | tail -n +$(($2 + 1)) | sed 's/.*"text":"//; s/"$//'; }

# Waits until everything sent so far has been handled: clicks "Clear" (which
# takes the focus) and waits for its repaint in the trace.
handled() {
    local before
    before=$(grep -c '"op":"repaint"' "$TRACE")
    click_at 733 68
    repainted() { [ "$(grep -c '"op":"repaint"' "$TRACE")" -gt "$before" ]; }
    poll 20 repainted || fail "the click on \"Clear\" was not handled within $WAITED s"
}

# Waits for the program to end by itself and checks its exit code.
expect_exit_0() {
    app_gone() { ! kill -0 "$APP_PID" 2>/dev/null; }
    poll 10 app_gone || fail "vantrel was still running $WAITED s after its window was closed"
    local status=0
    wait "$APP_PID" || status=$?
    APP_PID=""
    [ "$status" -eq 0 ] || fail "vantrel ended with exit code $status, expected 0 (see vantrel.log)"
    echo "   vantrel ended with exit code 0"
}
