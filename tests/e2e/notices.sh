#!/usr/bin/env bash
# The built monitor under libfaketime, thirty times faster from 21:49 on a Monday, on an X display of its
# own: with a rule window at 22:00 and notices 10 and 1 minutes ahead, the two notices come (the notice
# window on the screen, the console's lines in order, nine of the monitor's minutes apart) and then the
# countdown opens. With RAVIK_SCREENSHOT_DIR set, the screen with the first notice is saved there as
# notice_linux.png.
# Usage: notices.sh <folder of the programs>      (run under xvfb-run; exit status 1 on a fault)
set -euo pipefail
bin="$(realpath "$1")"

work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-notices.XXXXXX")"
monitor=""
cleanup() {
    [[ -n "$monitor" ]] && kill "$monitor" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    cat "$work/monitor.txt" >&2 || true
    exit 1
}

mkdir -p "$work/local/Mirevane"
days='{"sun": true, "mon": true, "tue": true, "wed": true, "thu": true, "fri": true, "sat": true, "hol": true}'
cat >"$work/action.sh" <<SCRIPT
#!/bin/sh
echo x >>"$work/actions.txt"
SCRIPT
chmod +x "$work/action.sh"
cat >"$work/local/Mirevane/Mirevane.json" <<JSON
{"countdown_seconds": 5,
 "lock_action": {"action_type": "custom", "custom_target": "$work/action.sh", "custom_arguments": ""},
 "rules": [{"id": 1, "name": "a", "active": true, "start_time": "22:00", "end_time": "22:30", "days": $days}]}
JSON
echo '{"version": 1, "enabled": true, "lead_minutes": [10, 1]}' >"$work/local/Mirevane/Mirevane_notices.json"

isolate=()
unshare -rn true 2>/dev/null && isolate=(unshare -rn)
started=$(date +%s%N)
LOCALAPPDATA="$work/local" XDG_CONFIG_HOME="$work/config" \
    LD_PRELOAD="$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$')" FAKETIME="@2026-12-14 21:49:00 x30" \
    "${isolate[@]}" "$bin/Ravik" >"$work/monitor.txt" 2>&1 &
monitor=$!

# Waits up to $2 seconds for a console line holding $1; prints the milliseconds since the start.
wait_for_line() {
    local deadline=$((SECONDS + $2))
    until grep -qF "$1" "$work/monitor.txt"; do
        [[ -d "/proc/$monitor" ]] || fail "the monitor ended"
        [[ $SECONDS -lt $deadline ]] || fail "no line \"$1\" within $2 s"
        sleep 0.05
    done
    echo $((($(date +%s%N) - started) / 1000000))
}

first=$(wait_for_line "Notice shown: rule window, 10 min ahead" 60)
window="$(xdotool search --sync --onlyvisible --name 'お知らせ' 2>/dev/null | head -1)" ||
    fail "the notice window is not on the screen"
[[ -n "$window" ]] || fail "the notice window is not on the screen"
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
echo "notice window: ${WIDTH}x${HEIGHT} at ${X},${Y} on ${screen_width}x${screen_height}"
((X + WIDTH <= screen_width && Y + HEIGHT <= screen_height && X > screen_width / 2 && Y > screen_height / 2)) ||
    fail "the notice is not in the bottom-right corner of the screen"
if [[ -n "${RAVIK_SCREENSHOT_DIR:-}" ]]; then
    mkdir -p "$RAVIK_SCREENSHOT_DIR"
    import -window root "$RAVIK_SCREENSHOT_DIR/notice_linux.png"
fi
second=$(wait_for_line "Notice shown: rule window, 1 min ahead" 40)
deadline=$((SECONDS + 20))
until [[ -s "$work/actions.txt" ]]; do
    [[ $SECONDS -lt $deadline ]] || fail "the countdown did not end in the action"
    sleep 0.05
done
ended=$((($(date +%s%N) - started) / 1000000))

echo "notices at ${first} ms and ${second} ms, the action at ${ended} ms (real time; x30)"
[[ $(grep -c "Notice shown" "$work/monitor.txt") -eq 2 ]] || fail "not exactly two notices"
# Nine minutes are 18 seconds here; to 22:00 and through the 5-second countdown, about 2 seconds.
gap=$((second - first))
((gap >= 15000 && gap <= 22000)) || fail "the notices came ${gap} ms apart, not about 18 s"
gap=$((ended - second))
((gap >= 1000 && gap <= 8000)) || fail "the action came ${gap} ms after the last notice, not about 2 s"
echo "two notices, then the countdown and its action"
