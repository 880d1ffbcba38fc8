#!/usr/bin/env bash
# The real window's memory and answers on a private X server, measured on the
# whole process: resized far beyond its screen it answers a window manager's
# ping about as quickly as at 3000x3000; back at its size, its resident
# memory comes back to within 40 MiB of the fresh window's and it shows
# vantrel-replay's picture. Under a cap on its address space (ulimit -v) it
# refuses a size whose pixels cannot be held, keeps its picture and prints
# nothing. With QT_SCALE_FACTOR=1.5 it is scaled by 2, every logical pixel
# 2 x 2 device pixels of replay's picture.
#
# usage: surface.sh none|openbox BUILD_DIR TOOL LAYOUT OUT_DIR
# SANITIZED=ON leaves out the cap and the resident memory: the sanitizers
# reserve more address space than any cap leaves, and hold freed memory in
# quarantine.
WM=${1:?window manager: none or openbox}
BUILD=${2:?build directory}
TOOL=${3:?vantrel-e2e-tool}
LAYOUT=${4:?stored layout}
OUT=${5:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

MIB=1024                 # kB
SLACK=$((40 * MIB))      # resident memory a window back at its size may keep over a fresh one
# A ping of the window far larger than its screen is held to its pings at
# 3000x3000, twice from its own size in the same run, the slower times
# PING_MARGIN: a window whose surface followed its size would spend the time
# of its pixels, 44 times as many at 20000x20000 (seconds, where these take
# a fraction of one), while a busy machine slows both alike. Two, as the
# toolkit may answer ahead of handling a resize; PING_FLOOR (seconds,
# scaled) keeps quick answers from making the bound one that noise breaks.
PING_MARGIN=5
PING_FLOOR=3
PING_FIRST=30            # seconds (scaled) for the measuring pings: they only have to come
HEADROOM=$((160 * MIB))  # address space the cap leaves over a fresh window's
# Wide enough for the window at (290,146) scaled by 2.
SCREEN=2200x1600x24

e2e_begin Xvfb xdotool xwininfo xprop import convert
mapfile -t MASKS < <(control_masks "$LAYOUT" | tr ' ' '\n')
[ ${#MASKS[@]} -eq 16 ] || fail "expected the 8 child controls in $LAYOUT, found $(( ${#MASKS[@]} / 2 ))"

# One figure of /proc/PID/status in kB, into the variable named second.
read_kb() {
    local value
    value=$(sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB$/\1/p" "/proc/$APP_PID/status")
    [ -n "$value" ] || fail "cannot read $1 of vantrel from /proc/$APP_PID/status"
    printf -v "$2" %s "$value"
}
sized() { client_geometry && [ "${CW}x$CH" = "$1" ]; }
resize_to() {
    bounded 5 xdotool windowsize "$WIN" "${1%x*}" "${1#*x}" || fail "xdotool cannot resize the window to $1"
}
# The window's answer to a ping, which it reads after everything sent before,
# within the bound set by the first answer (once there is one).
answers() {
    local within=${PING_BOUND:-$(scaled "$PING_FIRST")}
    PING_MS=$("$TOOL" ping "$WIN" "$within") ||
        fail "no answer to a ping within $within s${BASE_MS:+ (the measure: $BASE_MS ms)}"
}
sanitized() { [ "${SANITIZED:-OFF}" = ON ]; }
quiet() { [ ! -s "$OUT/vantrel.log" ] || fail "vantrel printed: $(head -n 3 "$OUT/vantrel.log")"; }
close_app() { "$TOOL" close "$WIN" || fail "cannot send the window WM_DELETE_WINDOW"; expect_exit_0; }

start_x "$SCREEN"
[ "$WM" = openbox ] && start_openbox

# The fresh window, painted, with the beach drawn: the memory to come back to.
start_fresh() {
    start_app "$@"
    poll 10 client_geometry || fail "xwininfo cannot read the window"
    expect_replay_once_painted fresh expose
    click_at 688 32
    settle beach "$RUNTIME/last.ppm"
    expect_replay beach beach
    ORIGINAL=${CW}x$CH
}

start_fresh
read_kb VmRSS FRESH_RSS
read_kb VmSize FRESH_SIZE
echo "   fresh: resident $((FRESH_RSS / MIB)) MiB, address space $((FRESH_SIZE / MIB)) MiB"

step "the measure of the later pings"
slowest=0
for try in 1 2; do
    resize_to 3000x3000
    answers
    echo "   at 3000x3000: $PING_MS ms"
    [ "$PING_MS" -gt "$slowest" ] && slowest=$PING_MS
    resize_to "$ORIGINAL"
    poll 10 sized "$ORIGINAL" || fail "the window is ${CW}x$CH, not back at $ORIGINAL"
done
BASE_MS=$slowest
PING_BOUND=$(awk -v ms="$BASE_MS" -v m="$PING_MARGIN" -v floor="$(scaled "$PING_FLOOR")" \
    'BEGIN { b = ms * m / 1000; print (b > floor ? b : floor) }')
echo "   later pings bounded by $PING_BOUND s"

for size in 3000x3000 10000x10000 20000x20000; do
    step "resized to $size and back"
    resize_to "$size"
    answers
    poll 10 sized "$size" || fail "the window is ${CW}x$CH, not $size"
    read_kb VmRSS large_rss
    resize_to "$ORIGINAL"
    poll 10 sized "$ORIGINAL" || fail "the window is ${CW}x$CH, not back at $ORIGINAL"
    settled() { read_kb VmRSS back_rss && [ "$back_rss" -le $((FRESH_RSS + SLACK)) ]; }
    if ! sanitized; then
        poll 10 settled || fail "resident $((back_rss / MIB)) MiB $WAITED s after the return, the fresh window $((FRESH_RSS / MIB)) MiB"
    fi
    settle "back-$size"
    expect_replay "back-$size" beach
    read_kb VmRSS back_rss
    echo "   ping answered in $PING_MS ms; resident $((large_rss / MIB)) MiB at $size, $((back_rss / MIB)) MiB back"
done

# Drawn while far larger than the screen, the picture is the same.
step "drawn while 10000x10000"
resize_to 10000x10000
poll 10 sized 10000x10000 || fail "the window is ${CW}x$CH, not 10000x10000"
click_at 733 68
click_at 688 32
click_at 733 68
click_at 688 32
answers
resize_to "$ORIGINAL"
poll 10 sized "$ORIGINAL" || fail "the window is ${CW}x$CH, not back at $ORIGINAL"
settle drawn-large
expect_replay drawn-large beach clear beach clear beach
quiet
close_app

if sanitized; then
    echo "   (the sanitizers' build: the resident memory was not held to a bound, the cap is left out)"
else
    cap=$((FRESH_SIZE + HEADROOM))
    start_fresh bash -c 'ulimit -v "$1" && exec "$2"' cap "$cap" "$BUILD/vantrel"
    step "under a cap of $((cap / MIB)) MiB: 10000x10000 is refused"
    # Its pixels alone, 381 MiB, are more than the cap leaves.
    resize_to 10000x10000
    answers
    sized "$ORIGINAL" || fail "under the cap the window took ${CW}x$CH"
    settle capped-refused
    expect_replay capped-refused beach

    step "under the cap: a size that fits is taken"
    resize_to 1600x1200
    answers
    poll 10 sized 1600x1200 || fail "under the cap the window is ${CW}x$CH, not 1600x1200"
    resize_to "$ORIGINAL"
    poll 10 sized "$ORIGINAL" || fail "the window is ${CW}x$CH, not back at $ORIGINAL"
    settle capped-back
    expect_replay capped-back beach
    quiet
    close_app
fi

# Without a window manager the window stands where it asks to, so its client
# area is the layout's scaled by 2.
if [ "$WM" = none ]; then
    step "QT_SCALE_FACTOR=1.5 scales by 2"
    start_app env QT_SCALE_FACTOR=1.5 "$BUILD/vantrel"
    poll 10 sized 1568x1250 || fail "with QT_SCALE_FACTOR=1.5 the client area is ${CW}x$CH, expected 1568x1250"
    click_at $((688 * 2)) $((32 * 2))
    replay scaled beach
    convert "$OUT/scaled.expected.png" -sample 200% "$OUT/scaled.expected.png" || fail "cannot scale the replay's picture"
    scaled_masks=()
    for ((i = 0; i < ${#MASKS[@]}; i += 2)); do
        IFS=, read -r x y w h <<<"${MASKS[i + 1]}"
        scaled_masks+=(--mask "$((2 * x)),$((2 * y)),$((2 * w)),$((2 * h))")
    done
    scaled_same() {
        grab "$RUNTIME/a.ppm" && convert "$RUNTIME/a.ppm" "$OUT/scaled.png" &&
            RESULT=$("$TOOL" compare "$OUT/scaled.png" "$OUT/scaled.expected.png" "${scaled_masks[@]}" --diff "$OUT/scaled.diff.png")
    }
    poll 10 scaled_same || fail "scaled by 2, the window is not replay's picture doubled: $RESULT (differences in magenta: scaled.diff.png)"
    echo "   scaled: $RESULT"
    quiet
    close_app
fi
echo "PASS: the window's surface under '$WM' in $SECONDS s"
