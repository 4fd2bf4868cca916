#!/usr/bin/env bash
# Checks the Debian package without installing it: lintian finds no errors; unpacked into a scratch root
# (dpkg -x), the monitor starts and keeps running as the only instance of its session, and the desktop
# entry's launcher leaves the first-launch flag for a new user, so that the settings program opens with its
# offer to set a password (seen on a private Xvfb display), and leaves no flag for a user who has a data
# folder already.
# Usage: deb_package_check.sh <package.deb>      (run under xvfb-run)
set -euo pipefail
package="$(realpath "$1")"
source "$(dirname "$0")/../../scripts/lib/x11-windows.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-deb.XXXXXX")"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    cat "$work"/*.txt >&2 2>/dev/null || true
    exit 1
}

lintian --fail-on error --suppress-tags binary-has-unneeded-section "$package" || fail "lintian reports errors"
echo "lintian reports no errors."

dpkg-deb -f "$package" Depends | grep -qw qt6-translations-l10n ||
    fail "the package does not depend on Qt's translations (the Japanese texts of Qt's own buttons)"
dpkg-deb -f "$package" Depends | grep -qw libssl3 ||
    fail "the package does not depend on libssl3 (the library the programs open for the password's digest)"

dpkg -x "$package" "$work/root"
programs="$work/root/usr/lib/ravik"
for file in Ravik Mirevane mirevane-launcher; do
    [[ -x "$programs/$file" ]] || fail "$file is missing from /usr/lib/ravik"
done
desktop="$work/root/usr/share/applications/mirevane.desktop"
grep -qx 'Exec=/usr/lib/ravik/mirevane-launcher' "$desktop" || fail "the desktop entry does not start the launcher"
grep -q '^Name\[ja\]=' "$desktop" || fail "the desktop entry has no Japanese name"
[[ -f "$work/root/usr/share/icons/hicolor/scalable/apps/mirevane.svg" ]] || fail "the icon is missing"

# The monitor from the unpacked folder: it runs, and a second start in the same session ends at once.
mkdir -p "$work/monitor"
LOCALAPPDATA="$work/monitor" QT_QPA_PLATFORM=offscreen "$programs/Ravik" >"$work/monitor.txt" 2>&1 &
pids+=("$!")
sleep 3
kill -0 "${pids[-1]}" 2>/dev/null || fail "the monitor did not keep running"
LOCALAPPDATA="$work/monitor" QT_QPA_PLATFORM=offscreen timeout 30 "$programs/Ravik" >"$work/second.txt" 2>&1 ||
    fail "a second monitor did not end with status 0"
echo "The unpacked monitor runs as the only instance of its session."

# A new user: the launcher makes the data folder with the flag, and the settings program offers a password.
user_data="$work/new-user"
LOCALAPPDATA="$user_data" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
    "$programs/mirevane-launcher" >"$work/settings.txt" 2>&1 &
pids+=("$!")
offer="$(wait_for_window 'パスワード変更・解除')"
[[ -n "$offer" ]] || fail "the first-launch password offer did not appear"
[[ -f "$user_data/Mirevane/first_launch_prompt.flag" ]] || fail "the launcher left no first-launch flag"
kill "${pids[-1]}"
echo "The launcher leaves the first-launch flag and the settings program offers to set a password."

# A user who has a data folder already gets no flag.
rm "$user_data/Mirevane/first_launch_prompt.flag"
LOCALAPPDATA="$user_data" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
    "$programs/mirevane-launcher" >"$work/settings-again.txt" 2>&1 &
pids+=("$!")
sleep 3
[[ ! -e "$user_data/Mirevane/first_launch_prompt.flag" ]] || fail "the launcher left a flag a second time"
echo "An existing data folder gets no flag."
