#!/usr/bin/env bash
# The settings window driven with the keyboard (xdotool) as an administrator would, and the document it
# writes compared byte for byte:
#   1. a monitor runs without rules (so the settings program's start of the monitor after the save ends in
#      the monitor's single-instance guard), and the settings program opens without a password;
#   2. in the basic tab the lock action moves with the arrow keys to "指定動作", whose dialog opens; the
#      target and the arguments (blanks and double quotes in them) are typed and "設定" pressed;
#   3. the countdown is typed as 45 and the settings saved;
#   4. Mirevane.json then holds exactly the written form of those values.
# Usage, on an X display:
#   settings_editing.sh linux <folder of the Linux programs>
#   settings_editing.sh wine <folder of the Windows programs>     (in a prepared Wine prefix)
set -euo pipefail

mode="$1"
bin="$(realpath "$2")"
source "$(dirname "$0")/../../scripts/lib/x11-windows.sh"
source "$(dirname "$0")/programs.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-editing.XXXXXX")"
data="$work/local/Mirevane"
mkdir -p "$data"
monitor_output="$work/monitor.txt"
settings_output="$work/settings.txt"
pids=()

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    if [[ "$mode" == wine ]]; then
        for program in Mirevane.exe Ravik.exe; do
            wine taskkill /f /im "$program" >/dev/null 2>&1 || true
        done
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if [[ "$mode" == wine ]]; then
    wine reg delete 'HKCU\Software\RavikApp' /v PasswordHash /f >/dev/null 2>&1 || true
fi
settings_document false 5 none >"$data/Mirevane.json"
start_program Ravik "$monitor_output" offscreen
start_program Mirevane "$settings_output" ""
window="$(wait_for_window 'Mirevane（Ver 1\.6）')"
[[ -n "$window" ]] || fail "the settings window did not appear"
sleep 2  # the window painted and ready for input

eval "$(xdotool getwindowgeometry --shell "$window")"
# A click on the bottom bar's free middle gives the window the keyboard.
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT - 30)) click 1
sleep 0.5
# Tab order of the basic tab: tabs, (page), autostart box, password button, lock action. There the arrow
# keys move the choice: right to "スリープ", down to "指定動作", which opens its dialog.
xdotool key --delay 150 Tab Tab Tab Tab Tab Right Down
dialog="$(wait_for_window '指定動作の設定')"
[[ -n "$dialog" ]] || fail "the custom action's dialog did not open"
sleep 1
# The target entry has the focus; then "参照", the arguments, "キャンセル", "設定".
xdotool type --delay 80 ' "C:\Tools\bell.exe" '
xdotool key --delay 150 Tab Tab
xdotool type --delay 80 -- '--message "time is up"'
# Enter presses the focused button ("設定").
xdotool key --delay 150 Tab Tab Return
# The dialog may take a moment to go (seconds under Wine).
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '指定動作の設定' >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --onlyvisible --name '指定動作の設定' >/dev/null 2>&1 && fail "the dialog is still open"
# Back on the choice: the custom action's button, then the countdown field, whose text is replaced.
xdotool key --delay 150 Tab Tab ctrl+a
sleep 0.3
xdotool type --delay 150 45
sleep 0.3
xdotool mousemove --window "$window" $((WIDTH - 80)) $((HEIGHT - 30)) click 1  # "保存して監視を開始"

expected="$work/expected.json"
settings_document false 45 none custom 'C:\\Tools\\bell.exe' '--message \"time is up\"' >"$expected"
deadline=$((SECONDS + 20))
until cmp -s "$data/Mirevane.json" "$expected"; do
    if [[ $SECONDS -ge $deadline ]]; then
        diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$data/Mirevane.json") >&2 || true
        fail "Mirevane.json does not hold the edited values in their written form"
    fi
    sleep 0.2
done
echo "Mirevane.json holds the custom action typed in its dialog and the countdown, byte for byte."
