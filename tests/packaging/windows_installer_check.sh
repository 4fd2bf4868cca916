#!/usr/bin/env bash
# Checks the Windows installer under Wine, as the account that is to be restricted would use it: a silent
# installation puts both programs, the Start menu entry, the uninstall key and the first-launch flag in this
# user's profile; the installed settings program opens with its offer to set a password; the silent
# uninstaller ends the installed monitor that is running, removes the files, the key and the autostart
# value, and keeps the data folder. Each is checked before and after.
# Usage: windows_installer_check.sh <setup.exe> <folder for pictures>
# Run by scripts/lib/wine-tests-on-display.sh in its Wine prefix, on its X display.
set -euo pipefail
setup="$(realpath "$1")"
out="$2"
mkdir -p "$out"
source "$(dirname "$0")/../../scripts/lib/x11-windows.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-setup.XXXXXX")"
monitor=""
cleanup() {
    [[ -n "$monitor" ]] && kill "$monitor" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    cat "$work"/*.txt >&2 2>/dev/null || true
    exit 1
}

# A folder of this Wine user as Windows names it, and as this machine does.
windows_folder() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
local_windows="$(windows_folder LOCALAPPDATA)"
local_unix="$(unix_path "$local_windows")"
install_windows="$local_windows\\Programs\\Ravik"
install="$local_unix/Programs/Ravik"
start_menu="$(unix_path "$(windows_folder APPDATA)")/Microsoft/Windows/Start Menu/Programs/Ravik"
data="$local_unix/Mirevane"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ravik'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }

# Before: nothing of the system in this profile, and no password (the tests before may have saved one;
# the settings program would then ask for it before anything else).
[[ ! -e "$install" ]] || fail "$install exists before the installation"
[[ -z "$(reg_value "$uninstall_key" DisplayName)" ]] || fail "the uninstall key exists before the installation"
[[ ! -e "$data" ]] || fail "the data folder exists before the installation"
wine reg delete 'HKCU\Software\RavikApp' /f >/dev/null 2>&1 || true

wine "$setup" /S >"$work/setup.txt" 2>&1 || fail "the silent installation failed"
for file in Ravik.exe Mirevane.exe uninstall.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll tls/qschannelbackend.dll translations/qtbase_ja.qm; do
    [[ -f "$install/$file" ]] || fail "$file was not installed"
done
[[ -f "$start_menu/Mirevane.lnk" ]] || fail "there is no Start menu entry for Mirevane"
[[ -f "$data/first_launch_prompt.flag" ]] || fail "the installation left no first-launch flag"
[[ "$(reg_value "$uninstall_key" DisplayName)" == "Ravik / Mirevane" ]] || fail "the uninstall key has no name"
[[ "$(reg_value "$uninstall_key" UninstallString)" == "\"$install_windows\\uninstall.exe\"" ]] ||
    fail "the uninstall key does not name the uninstaller"
echo "The silent installation put the programs, the Start menu entry, the uninstall key and the flag in place."

# The installed settings program offers to set a password at its first start.
wine "$install_windows\\Mirevane.exe" >"$work/settings.txt" 2>&1 &
settings=$!
offer="$(wait_for_window 'パスワード変更・解除')"
[[ -n "$offer" ]] || fail "the installed settings program did not offer to set a password"
sleep 1
import -window root "$out/first_launch_wine.png"
wine taskkill /f /im Mirevane.exe >/dev/null 2>&1 || true
wait "$settings" 2>/dev/null || true
echo "The installed settings program offers to set a password: $out/first_launch_wine.png"

# The monitor runs from the installed folder and starts at logon, as the settings program would set it.
wine reg add "$run_key" /v RavikApp /t REG_SZ /d "\"$install_windows\\Ravik.exe\"" /f >/dev/null 2>&1 ||
    fail "the autostart value could not be set"
wine "$install_windows\\Ravik.exe" >"$work/monitor.txt" 2>&1 &
monitor=$!
disown "$monitor"  # its end (killed by the uninstaller) is checked below, not reported by the shell
# It holds its lock file in the data folder while it runs.
for _ in $(seq 100); do
    [[ -e "$data/Ravik.lock" ]] && break
    sleep 0.3
done
[[ -e "$data/Ravik.lock" ]] || fail "the installed monitor did not start"
sleep 3  # its start-up done, its root window made
kill -0 "$monitor" 2>/dev/null || fail "the installed monitor did not keep running"

# The silent uninstaller runs a copy of itself and returns at once: its work is done when the folder is gone.
wine "$install_windows\\uninstall.exe" /S >"$work/uninstall.txt" 2>&1 || fail "the silent uninstaller failed"
for _ in $(seq 150); do
    [[ -e "$install" ]] || break
    sleep 0.2
done
[[ ! -e "$install" ]] || fail "the installed folder is still there: $(ls -R "$install" | head -20)"
for _ in $(seq 50); do
    kill -0 "$monitor" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$monitor" 2>/dev/null && fail "the uninstaller did not end the running monitor"
monitor=""
[[ ! -e "$start_menu" ]] || fail "the Start menu entry is still there"
[[ -z "$(reg_value "$uninstall_key" DisplayName)" ]] || fail "the uninstall key is still there"
[[ -z "$(reg_value "$run_key" RavikApp)" ]] || fail "the autostart value is still there"
[[ -d "$data" ]] || fail "the uninstaller removed the data folder"
echo "The silent uninstaller ended the monitor, removed the files, the key and the autostart value, and kept the data folder."
