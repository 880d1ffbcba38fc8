#!/usr/bin/env bash
# The real window on a coast of its own (--coast), on a private X server with
# real input, compared pixel by pixel with vantrel-replay of the same coast
# and actions: in pixels, a coast that runs under the controls, off the
# window's left edge, and up and left; in longitude and latitude, a path as a
# globe viewer saves it, fitted north up where the built-in coast is drawn.
#
# usage: coast.sh BUILD_DIR TOOL LAYOUT OUT_DIR [pixels|geographic]
BUILD=${1:?build directory}
TOOL=${2:?vantrel-e2e-tool}
LAYOUT=${3:?stored layout}
OUT=${4:?output directory}
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/lib.sh"

e2e_begin
mapfile -t MASKS < <(control_masks "$LAYOUT" | tr ' ' '\n')
if [ "${5:-pixels}" = geographic ]; then
    COAST=$OUT/path.kml
    cat >"$COAST" <<'KML'
<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark><name>Cascais to Lisbon</name>
<LineString><tessellate>1</tessellate><coordinates>
-9.4215,38.6953,0 -9.3975,38.6915,0 -9.3562,38.6866,0 -9.3260,38.6835,0 -9.3100,38.6800,0
-9.2825,38.6790,0 -9.2612,38.6857,0 -9.2291,38.6912,0 -9.2063,38.6946,0 -9.1822,38.7002,0
-9.1611,38.7063,0 -9.1406,38.7073,0 -9.1285,38.7108,0
</coordinates></LineString></Placemark></Document></kml>
KML
else
    COAST=$OUT/bay.geojson
    cat >"$COAST" <<'JSON'
{"type": "Feature", "properties": {"name": "under the controls"},
 "crs": {"type": "name", "properties": {"name": "urn:vantrel:pixels"}},
 "geometry": {"type": "LineString", "coordinates":
  [[688, 12], [733, 48], [520, 300], [112, 484], [228, 478], [76, 558], [-40, 430], [128, 376], [204, 406, 7], [88, 406]]}}
JSON
fi

start_x
start_app "$BUILD/vantrel" --coast "$COAST"
placed() { client_geometry && [ "$CX,$CY ${CW}x$CH" = "290,146 784x625" ]; }
poll 10 placed || fail "client area ${CW}x${CH} at ($CX,$CY), expected 784x625 at (290,146)"

step "fresh window on the given coast: nothing drawn"
expect_replay_once_painted fresh --coast "$COAST" expose

step "click \"Beach and Angles\""
click_at 688 32
settle beach "$RUNTIME/last.ppm"
expect_replay beach --coast "$COAST" beach

# The button keeps the focus; Tab goes on to the wave-height slider.
step "keys on the wave-height slider"
key Tab
for key in Next Next Right; do
    key "$key"
    settle "key-$key-$RANDOM" "$RUNTIME/last.ppm"
done
settle keys
expect_replay keys --coast "$COAST" beach wave=3 wave=5 wave=6

step "close the window"
"$TOOL" close "$WIN" || fail "cannot send the window WM_DELETE_WINDOW"
expect_exit_0
echo "PASS: the window on a given coast in $SECONDS s"
