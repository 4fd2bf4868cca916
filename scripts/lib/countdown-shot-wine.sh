#!/usr/bin/env bash
# Run by scripts/windows-tests on its private X display, in its Wine prefix: starts the Windows monitor
# (its test twin, whose actions only record) on a data folder whose rules cover every minute, waits for the
# countdown window, and saves a picture of the screen with the window's position and size.
# Argument: the folder for the picture. Fails when the window does not appear.
set -euo pipefail

out="$1"
mkdir -p "$out"
data="$(mktemp -d "${TMPDIR:-/tmp}/ravik-shot.XXXXXX")"
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/Mirevane"
days='{"sun": true, "mon": true, "tue": true, "wed": true, "thu": true, "fri": true, "sat": true, "hol": true}'
cat >"$data/Mirevane/Mirevane.json" <<JSON
{"countdown_seconds": 600, "rules": [
  {"id": 1, "name": "a", "active": true, "start_time": "00:00", "end_time": "12:00", "days": $days},
  {"id": 2, "name": "b", "active": true, "start_time": "12:00", "end_time": "00:00", "days": $days}]}
JSON

# Wine sets LOCALAPPDATA itself: the data folder is set from inside Wine.
windows_data="Z:${data//\//\\}"
program="Z:$(pwd)/build-win/bin/tests/RavikStandIns.exe"
wine cmd /c "set LOCALAPPDATA=${windows_data}&& ${program//\//\\}" >"$data/output.txt" 2>&1 &
monitor=$!

window="$(timeout 60 xdotool search --sync --name '制限時間到達' | head -n 1 || true)"
if [[ -z "$window" ]]; then
    echo "The countdown window did not appear under Wine." >&2
    cat "$data/output.txt" >&2
    kill "$monitor" 2>/dev/null || true
    exit 1
fi
sleep 2  # the first second of the countdown painted
import -window root "$out/countdown_wine.png"
xdotool getwindowgeometry "$window" | tee "$out/countdown_wine.txt"
kill "$monitor" 2>/dev/null || true
wine taskkill /f /im RavikStandIns.exe >/dev/null 2>&1 || true
echo "Countdown window under Wine: $out/countdown_wine.png"
