# Shared by the scripts that look at or drive windows on an X display (Xvfb) with xdotool.

# The first visible window whose name matches $1, asked for up to a minute; prints nothing when none came.
# Asked again and again rather than with --sync: a window that goes away during a search makes xdotool fail
# with an X error.
wait_for_window() {
    local found=""
    for _ in $(seq 300); do
        found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        [[ -n "$found" ]] && break
        sleep 0.2
    done
    echo "$found"
}
