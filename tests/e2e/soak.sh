#!/usr/bin/env bash
# An hour of the built monitor in real time, compressed sixty-fold with faketime: a rule window of three
# minutes every five, each one opening a countdown that ends in the administrator's command,
# and the use between them is booked in the usage file. Resident memory and open descriptors are taken
# once the first windows have been shown and again at the end of the hour: neither may grow. Each is the
# smallest of several samples, so that a sample taken in the middle of a tick (a file open for its
# replacing write) does not count as growth.
# Usage: soak.sh <folder of the programs>      (prints the figures; exit status 1 on growth or a stall)
set -euo pipefail
bin="$(realpath "$1")"
source "$(dirname "$0")/private_logind.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-soak.XXXXXX")"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    tail -20 "$work/monitor.txt" >&2 || true
    cat "$work/local/Mirevane/Mirevane.json" >&2 || true
    exit 1
}

mkdir -p "$work/local/Mirevane"
cat >"$work/action.sh" <<SCRIPT
#!/bin/sh
echo x >>"$work/actions.txt"
SCRIPT
chmod +x "$work/action.sh"
days='{"sun": true, "mon": true, "tue": true, "wed": true, "thu": true, "fri": true, "sat": true, "hol": true}'
# A three-minute rule window every five minutes from 22:00 to 22:55.
rules() {
    local list=()
    for minute in 00 05 10 15 20 25 30 35 40 45 50 55; do
        list+=("$(rule "$((10#$minute + 1))" "22:$minute" "22:$(printf %02d $((10#$minute + 3)))")")
    done
    local IFS=,
    echo "${list[*]}"
}
rule() { echo "{\"id\": $1, \"name\": \"r$1\", \"active\": true, \"start_time\": \"$2\", \"end_time\": \"$3\", \"days\": $days}"; }
cat >"$work/local/Mirevane/Mirevane.json" <<JSON
{"countdown_seconds": 5,
 "lock_action": {"action_type": "custom", "custom_target": "$work/action.sh", "custom_arguments": ""},
 "available_time": {"enabled": true, "minutes_by_day": {"sun": 600, "mon": 600, "tue": 600, "wed": 600,
                    "thu": 600, "fri": 600, "sat": 600, "hol": 600}},
 "rules": [$(rules)]}
JSON

start_private_logind "$work" || fail "the private logind did not start"

# 21:55 to 22:55 in sixty seconds.
# The library straight in the monitor's process (no faketime wrapper in between), so that the process
# measured and ended is the monitor itself. Its single-instance mutex lives in a network namespace of its
# own where the machine allows one, away from any other monitor of this session.
isolate=()
unshare -rn true 2>/dev/null && isolate=(unshare -rn)
LOCALAPPDATA="$work/local" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
    LD_PRELOAD="$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$')" FAKETIME="@2026-12-14 21:55:00 x60" \
    "${isolate[@]}" "$bin/Ravik" >"$work/monitor.txt" 2>&1 &
monitor=$!
pids+=("$monitor")

figures() {
    [[ -d "/proc/$monitor" ]] || fail "the monitor ended"
    echo "$(awk '/^VmRSS/ {print $2}' "/proc/$monitor/status") $(find "/proc/$monitor/fd" -mindepth 1 | wc -l)"
}
# The smallest resident memory and the fewest descriptors of eight samples a quarter of a second apart
# (two seconds of real time, two minutes of the monitor's: more than one tick).
smallest_figures() {
    local memory descriptors least_memory="" least_descriptors=""
    for _ in 1 2 3 4 5 6 7 8; do
        read -r memory descriptors <<<"$(figures)"
        [[ -z "$least_memory" || "$memory" -lt "$least_memory" ]] && least_memory="$memory"
        [[ -z "$least_descriptors" || "$descriptors" -lt "$least_descriptors" ]] && least_descriptors="$descriptors"
        sleep 0.25
    done
    echo "$least_memory $least_descriptors"
}
actions() { [[ -f "$work/actions.txt" ]] && wc -l <"$work/actions.txt" || echo 0; }

sleep 5
[[ -d "/proc/$monitor" ]] || fail "the monitor ended"
sleep 14  # 22:14: the first rule window's countdowns are behind it
read -r memory_start descriptors_start <<<"$(smallest_figures)"
actions_start="$(actions)"
sleep 38  # 22:54
read -r memory_end descriptors_end <<<"$(smallest_figures)"
actions_end="$(actions)"
booked="$(grep -o '"2026-12-14": [0-9]*' "$work/local/Mirevane/Mirevane_available_time_usage.json" || true)"

echo "countdowns ended in the command: $actions_start by 22:15, $actions_end by 22:55"
echo "usage booked: ${booked:-none}"
echo "resident memory (the least of eight samples): $memory_start kB at 22:15, $memory_end kB at 22:55"
echo "open descriptors (the fewest of eight samples): $descriptors_start at 22:15, $descriptors_end at 22:55"
[[ "$actions_end" -gt "$actions_start" ]] || fail "no countdown ended after 22:15: the monitor stalled"
[[ "$descriptors_end" -le "$descriptors_start" ]] || fail "open descriptors grew"
# The allocator may keep a few pages more; a leak of a window or a file per tick would be far more.
[[ "$memory_end" -le $((memory_start + 1024)) ]] || fail "resident memory grew by $((memory_end - memory_start)) kB"
