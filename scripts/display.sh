# Whether a screen is there to open the window on. Sourced by ./run and the
# end-to-end tests.

# Succeeds when an X server answers on $DISPLAY, or a Wayland compositor's
# socket is there; otherwise fails and leaves the reason in
# VANTREL_NO_DISPLAY_REASON.
vantrel_display_answers() {
    VANTREL_NO_DISPLAY_REASON=""
    if [ -n "${DISPLAY:-}" ]; then
        if ! command -v xdpyinfo >/dev/null; then
            return 0  # nothing to ask with: let the program try
        fi
        timeout 5 xdpyinfo >/dev/null 2>&1 && return 0
        VANTREL_NO_DISPLAY_REASON="the X server on DISPLAY=$DISPLAY does not answer"
    fi
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        local socket=$WAYLAND_DISPLAY
        [[ $socket == /* ]] || socket=${XDG_RUNTIME_DIR:-/nonexistent}/$socket
        [ -S "$socket" ] && return 0
        VANTREL_NO_DISPLAY_REASON="${VANTREL_NO_DISPLAY_REASON:+$VANTREL_NO_DISPLAY_REASON and }no Wayland compositor at $socket"
    fi
    : "${VANTREL_NO_DISPLAY_REASON:=neither DISPLAY nor WAYLAND_DISPLAY is set}"
    return 1
}
