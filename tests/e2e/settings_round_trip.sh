#!/usr/bin/env bash
# A change made in the settings window reaches the running monitor. Both built programs run as processes on
# a temporary data folder, and the settings window is driven with the mouse and keyboard (xdotool) as an
# administrator would:
#   1. the monitor runs with rules that cover every minute: it counts down 5 seconds and locks (a recording
#      stand-in) again and again, each time once it reads the desktop unlocked again (on Linux from a
#      stand-in logind on a private bus);
#   2. the settings program, started with a fresh unlock token as the monitor hands it over, opens without
#      asking for the password that is set;
#   3. autostart is switched on, the countdown set to 20 seconds, and the settings saved;
#   4. Mirevane.json then holds exactly the written form, the autostart entry names this installation's
#      monitor, the resume request has been taken, and the monitor's next countdown lasts 20 seconds.
# Usage, on an X display (the windows are found and driven there):
#   settings_round_trip.sh linux <folder of the Linux programs>
#   settings_round_trip.sh wine <folder of the Windows programs>     (in a prepared Wine prefix)
set -euo pipefail

mode="$1"
bin="$(realpath "$2")"
source "$(dirname "$0")/../../scripts/lib/x11-windows.sh"
source "$(dirname "$0")/private_logind.sh"
source "$(dirname "$0")/programs.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-round-trip.XXXXXX")"
data="$work/local/Mirevane"
mkdir -p "$data"
monitor_output="$work/monitor.txt"
settings_output="$work/settings.txt"
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
pids=()

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ "$mode" == wine ]]; then
        for program in Mirevane.exe RavikStandIns.exe Ravik.exe; do
            wine taskkill /f /im "$program" >/dev/null 2>&1 || true
        done
        wine reg delete 'HKCU\Software\RavikApp' /v PasswordHash /f >/dev/null 2>&1 || true
        wine reg delete "$run_key" /v RavikApp /f >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

lock_count() { grep -c "Executing LockWorkStation" "$monitor_output" || true; }

# Waits up to $2 seconds until the monitor has locked more than $1 times.
wait_for_lock_count_above() {
    local deadline=$((SECONDS + $2))
    while [[ $(lock_count) -le $1 ]]; do
        [[ $SECONDS -lt $deadline ]] || return 1
        sleep 0.2
    done
}

# A password is set, so that only the token can let the settings program open without the prompt.
if [[ "$mode" == linux ]]; then
    mkdir -p "$work/config/Mirevane" "$work/stand-ins"
    printf 'Software\\RavikApp\tPasswordHash\tset-by-the-test\n' >"$work/config/Mirevane/user-registry"
    for command in loginctl systemctl; do
        printf '#!/bin/sh\necho "$(basename "$0") $*" >> "%s/stand-in.log"\n' "$work" >"$work/stand-ins/$command"
        chmod +x "$work/stand-ins/$command"
    done
    # After each lock the monitor waits for the user to be back at an unlocked desktop, which it asks logind.
    start_private_logind "$work" || fail "no private logind"
    monitor_program=Ravik
else
    wine reg add 'HKCU\Software\RavikApp' /v PasswordHash /t REG_SZ /d set-by-the-test /f >/dev/null
    wine reg delete "$run_key" /v RavikApp /f >/dev/null 2>&1 || true
    monitor_program=tests/RavikStandIns
fi

settings_document false 5 >"$data/Mirevane.json"
start_program "$monitor_program" "$monitor_output" offscreen
wait_for_lock_count_above 0 40 || fail "the monitor did not lock within 40 seconds"
echo "The monitor counts down and locks."

# The hand-off as the monitor makes it: a token file in the data folder and the token as an argument.
token="$(head -c 32 /dev/urandom | base64 | tr '+/' '-_' | tr -d '=\n')"
printf '{"token": "%s", "created_at": %s}' "$token" "$(date +%s)" >"$data/ravik_unlock_auth.json"
start_program Mirevane "$settings_output" "" --from-ravik-unlock --unlock-token "$token"
window="$(wait_for_window 'Mirevane（Ver 1\.6）')"
[[ -n "$window" ]] || fail "the settings window did not appear"
[[ ! -e "$data/ravik_unlock_auth.json" ]] || fail "the token file is still there"
sleep 2  # the window painted and ready for input
echo "The settings window is open without the password prompt."

# Window-relative positions from the bottom-right corner, which the bottom bar keeps whatever the fonts.
eval "$(xdotool getwindowgeometry --shell "$window")"
# A click on the bottom bar's free middle gives the window the keyboard.
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT - 30)) click 1
sleep 0.5
# Tab order of the basic tab: tabs, (page), autostart box, password button, lock action, countdown field.
xdotool key --delay 150 Tab Tab Tab space Tab Tab Tab
sleep 0.3
xdotool type --delay 150 20  # the field's text is selected when it takes the focus
sleep 0.3
xdotool mousemove --window "$window" $((WIDTH - 80)) $((HEIGHT - 30)) click 1  # "保存して監視を開始"

expected="$work/expected.json"
settings_document true 20 >"$expected"
deadline=$((SECONDS + 20))
until cmp -s "$data/Mirevane.json" "$expected"; do
    if [[ $SECONDS -ge $deadline ]]; then
        diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$data/Mirevane.json") >&2 || true
        cmp "$expected" "$data/Mirevane.json" >&2 || true
        fail "Mirevane.json does not hold the saved change in its written form"
    fi
    sleep 0.2
done
echo "Mirevane.json holds the change byte for byte."

if [[ "$mode" == linux ]]; then
    entry="$work/config/autostart/RavikApp.desktop"
    grep -qFx "Exec=\"$bin/Ravik\"" "$entry" 2>/dev/null || fail "the autostart entry does not start $bin/Ravik"
else
    query="$(wine reg query "$run_key" /v RavikApp 2>/dev/null | tr -d '\r')"
    grep -qF "REG_SZ    \"$(windows_path "$bin/Ravik.exe")\"" <<<"$query" ||
        fail "the Run key's RavikApp value is not the quoted monitor path: $query"
fi
echo "Autostart names this installation's monitor."

# The countdown that follows the next lock started after the save: 20 seconds from one lock to the next,
# where it was 5 before (measured in milliseconds, with room for the polling).
milliseconds() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }
locks="$(lock_count)"
wait_for_lock_count_above "$locks" 40 || fail "no lock after the save"
locked_at=$(milliseconds)
wait_for_lock_count_above $((locks + 1)) 60 || fail "no second lock after the save"
interval=$(($(milliseconds) - locked_at))
[[ $interval -ge 19000 ]] || fail "the countdown after the save took $interval ms, not 20 seconds"
[[ ! -e "$data/ravik_resume_now.flag" ]] || fail "the resume request was not taken"
echo "The monitor's next countdown took $interval ms; the resume request was taken."
