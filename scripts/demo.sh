#!/usr/bin/env bash
# What ./run does where there is no screen: says so in one line, draws what
# the window would show with vantrel-replay and says where the picture is.
#
# Environment: VANTREL_BUILD_DIR (default build), VANTREL_DEMO_PNG (default
# vantrel-demo.png in the repository root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/display.sh"
build=${VANTREL_BUILD_DIR:-$root/build}
picture=${VANTREL_DEMO_PNG:-$root/vantrel-demo.png}
actions=(beach wave=10 wind=45)

if vantrel_display_answers; then
    echo "A display answers; ./run opens the window there. Drawing the demonstration anyway."
else
    echo "No display found ($VANTREL_NO_DISPLAY_REASON): drawing a demonstration picture instead of opening the window."
fi
if [ ! -x "$build/vantrel-replay" ]; then
    echo "Cannot draw it: $build/vantrel-replay is not built." >&2
    exit 1
fi
mkdir -p "$(dirname "$picture")"
if ! errors=$(env -u DISPLAY -u WAYLAND_DISPLAY "$build/vantrel-replay" --png "$picture" "${actions[@]}" 2>&1); then
    echo "vantrel-replay could not draw ${actions[*]}: $errors" >&2
    exit 1
fi
echo "The window after \"Beach and Angles\", wave height 10 and wind 45 degrees: $(cd "$(dirname "$picture")" && pwd)/$(basename "$picture")"
