#!/usr/bin/env bash
# Run by scripts/windows-tests on its private X display, in its Wine prefix: starts the Windows monitor
# (its test twin, whose actions only record) on a data folder whose rules cover every minute, waits for the
# countdown window, and saves a picture of the screen with the window's position and size; then the same for
# the settings program on an empty data folder, at 100 % and at 150 % display scaling. Argument: the folder
# for the pictures. Fails when a window does not appear or the settings window at 150 % does not fit the
# screen.
set -euo pipefail

out="$1"
mkdir -p "$out"

source "$(dirname "$0")/x11-windows.sh"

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

window="$(wait_for_window '制限時間到達')"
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

# A notice ten minutes before a rule window: the twin's clock starts at 21:49:30 on a Monday and runs ten
# times faster; the rule window opens at 22:00, and the notice comes within a few seconds.
notice_data="$(mktemp -d "${TMPDIR:-/tmp}/ravik-shot.XXXXXX")"
trap 'rm -rf "$data" "$notice_data"' EXIT
mkdir -p "$notice_data/Mirevane"
cat >"$notice_data/Mirevane/Mirevane.json" <<JSON
{"countdown_seconds": 5, "rules": [
  {"id": 1, "name": "a", "active": true, "start_time": "22:00", "end_time": "22:30", "days": $days}]}
JSON
echo '{"version": 1, "enabled": true, "lead_minutes": [10, 1]}' >"$notice_data/Mirevane/Mirevane_notices.json"
wine cmd /c "set LOCALAPPDATA=Z:${notice_data//\//\\}&& set TWIN_CLOCK=2026-12-14T21:49:30 x10&& ${program//\//\\}" \
    >"$notice_data/output.txt" 2>&1 &
monitor=$!
window="$(wait_for_window 'お知らせ')"
if [[ -z "$window" ]]; then
    echo "The notice did not appear under Wine." >&2
    cat "$notice_data/output.txt" >&2
    kill "$monitor" 2>/dev/null || true
    exit 1
fi
sleep 1
import -window root "$out/notice_wine.png"
xdotool getwindowgeometry "$window" | tee "$out/notice_wine.txt"
kill "$monitor" 2>/dev/null || true
wine taskkill /f /im RavikStandIns.exe >/dev/null 2>&1 || true
echo "Notice under Wine: $out/notice_wine.png"

# The settings window as Windows users see it (a fresh data folder, no settings, and no password: the
# registry test before may have left one, and the window would wait behind the password prompt).
wine reg delete 'HKCU\Software\RavikApp' /v PasswordHash /f >/dev/null 2>&1 || true
settings_data="$(mktemp -d "${TMPDIR:-/tmp}/ravik-shot.XXXXXX")"
trap 'rm -rf "$data" "$notice_data" "$settings_data"' EXIT
settings_program="Z:$(pwd)/build-win/bin/Mirevane.exe"
# Starts the settings program on that folder, saves a picture of the screen as $1.png with the window's
# geometry in $1.txt, leaves the geometry in X, Y, WIDTH and HEIGHT, and ends the program. $2 names the
# scaling in messages.
shoot_settings() {
    wine cmd /c "set LOCALAPPDATA=Z:${settings_data//\//\\}&& ${settings_program//\//\\}" \
        >"$settings_data/output_$1.txt" 2>&1 &
    local window
    window="$(wait_for_window 'Ver 1\.6')"
    if [[ -z "$window" ]]; then
        echo "The settings window did not appear under Wine at $2." >&2
        cat "$settings_data/output_$1.txt" >&2
        return 1
    fi
    sleep 2
    import -window root "$out/$1.png"
    xdotool getwindowgeometry "$window" | tee "$out/$1.txt"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    wine taskkill /f /im Mirevane.exe >/dev/null 2>&1 || true
    # Gone before the next search, so that it finds the next window.
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name 'Ver 1\.6' >/dev/null 2>&1 || break
        sleep 0.2
    done
    echo "Settings window under Wine at $2: $out/$1.png"
}
shoot_settings settings_wine "100 %"

# The settings window at 150 % display scaling (the prefix's DPI at 144) on the 1920 × 1080 screen, where
# 1020 × 720 does not fit: the whole window, its save button with it, lies on the screen. The DPI goes back
# to 96 afterwards, whatever happens.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
        /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96 || true; rm -rf "$data" "$notice_data" "$settings_data"' EXIT
set_dpi 144
shoot_settings settings_wine_150 "150 %"
set_dpi 96
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
if ((X < 0 || Y < 0 || X + WIDTH > screen_width || Y + HEIGHT > screen_height)); then
    echo "At 150 % the settings window (${WIDTH}×${HEIGHT} at ${X},${Y}) does not fit the" \
        "${screen_width}×${screen_height} screen: its save button may be off it." >&2
    exit 1
fi
