#!/usr/bin/env bash
# Run by scripts/windows-tests on its private X display, in its Wine prefix: starts the Windows monitor
# (its test twin, whose actions only record) on a data folder whose rules cover every minute, waits for the
# countdown window, and saves a picture of the screen with the window's position and size; then the same for
# the settings program on an empty data folder, at 100 % and at 150 % display scaling, and its fifth tab with
# two weeks of use and a record of events. Argument: the folder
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
# scaling in messages. $3, when given, is the data folder (else the empty one) and $4 a command run on the
# window before the picture.
shoot_settings() {
    local folder="${3:-$settings_data}"
    wine cmd /c "set LOCALAPPDATA=Z:${folder//\//\\}&& ${settings_program//\//\\}" \
        >"$folder/output_$1.txt" 2>&1 &
    local window
    window="$(wait_for_window 'Ver 1\.6')"
    if [[ -z "$window" ]]; then
        echo "The settings window did not appear under Wine at $2." >&2
        cat "$folder/output_$1.txt" >&2
        return 1
    fi
    sleep 2
    if [[ -n "${4:-}" ]]; then
        "$4" "$window"
    fi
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

# The fifth tab as a parent opens it after two weeks: the use of the last eight days in the usage file, the
# six before in the history, and a record of events, all dated back from today.
records_data="$(mktemp -d "${TMPDIR:-/tmp}/ravik-shot.XXXXXX")"
trap 'rm -rf "$data" "$notice_data" "$settings_data" "$records_data"' EXIT
mkdir -p "$records_data/Mirevane"
day() { date -d "-$1 day" +%F; }
at() { date -d "-$1 minute" +%FT%T; }
seconds=(4200 3000 5600 7300 10200 9000 5100 13000 2400 5400 6900 11500 8000 2700)
history="" usage=""
for back in $(seq 13 -1 0); do
    entry="\"$(day "$back")\": ${seconds[13 - back]}"
    if ((back >= 8)); then history+="${history:+, }$entry"; else usage+="${usage:+, }$entry"; fi
done
echo "{\"version\": 1, \"days\": {$history}}" >"$records_data/Mirevane/Mirevane_usage_history.json"
echo "{\"version\": 1, \"dates\": {$usage}}" >"$records_data/Mirevane/Mirevane_available_time_usage.json"
cat >"$records_data/Mirevane/Mirevane.json" <<JSON
{"available_time": {"enabled": true, "minutes_by_day": {"sun": 180, "mon": 90, "tue": 90, "wed": 90, "thu": 90,
 "fri": 120, "sat": 180, "hol": 240}}}
JSON
cat >"$records_data/Mirevane/Mirevane_events.json" <<JSON
{"version": 1, "events": [
 {"at": "$(at 4500)", "kind": "monitor_started", "detail": {}},
 {"at": "$(at 3000)", "kind": "monitor_ended_unclean", "detail": {"from": "$(at 3120)"}},
 {"at": "$(at 2940)", "kind": "wrong_password", "detail": {"where": "管理者メニュー"}},
 {"at": "$(at 2880)", "kind": "override_granted", "detail": {"label": "30分"}},
 {"at": "$(at 1800)", "kind": "time_skip", "detail": {"seconds": "-3600"}},
 {"at": "$(at 1560)", "kind": "monitor_ended_in_session", "detail": {"from": "$(at 1620)", "to": "$(at 1560)"}},
 {"at": "$(at 1500)", "kind": "guard_restored", "detail": {}},
 {"at": "$(at 300)", "kind": "wrong_password", "detail": {"where": "設定プログラム"}},
 {"at": "$(at 240)", "kind": "settings_saved", "detail": {}},
 {"at": "$(at 180)", "kind": "monitor_stopped", "detail": {}},
 {"at": "$(at 20)", "kind": "monitor_started", "detail": {}}]}
JSON
# Ctrl+Tab four times from the first tab brings the fifth; the wheel then scrolls the tab down to the record.
open_records_tab() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    for _ in 1 2 3 4; do
        xdotool key ctrl+Tab
        sleep 0.3
    done
    sleep 1
}
scroll_to_events() {
    open_records_tab "$1"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH - 60)) $((Y + HEIGHT / 2)) click --repeat 15 --delay 50 5
    sleep 1
}
shoot_settings records_wine "100 %, the record tab" "$records_data" open_records_tab
shoot_settings records_events_wine "100 %, the record of events" "$records_data" scroll_to_events
