#!/usr/bin/env bash
# Checks the Windows installer under Wine, as the family would meet it, each step before and after:
#  - an installation through its pages (pictures of the welcome, folder and last pages) puts both programs,
#    the Start menu entry, the uninstall key and the first-launch flag in this user's profile, without the
#    tests' offscreen platform; its last page starts the settings program, which offers to set a password;
#  - installing again over a running monitor whose files are held as Windows holds a running program's
#    files: the monitor is ended before the files are written, the files are the new ones, and the new
#    monitor runs;
#  - the silent uninstaller ends the installed monitor, removes the files, the key and the autostart value,
#    and keeps the data folder;
#  - installing again with kept settings that ask for the monitor at login sets the autostart value and
#    starts the monitor;
#  - with a password set, a silent removal stops with exit status 2 and changes nothing; without, it goes.
# Usage: windows_installer_check.sh <setup.exe> <folder for pictures>
# Run by scripts/lib/wine-tests-on-display.sh in its Wine prefix, on its X display, after the Windows build.
set -euo pipefail
setup="$(realpath "$1")"
out="$2"
mkdir -p "$out"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/lib/x11-windows.sh"
built="$root/build-win/bin"
window_process="$built/tests/window_process.exe"

work="$(mktemp -d "${TMPDIR:-/tmp}/ravik-setup.XXXXXX")"
background=()
cleanup() {
    for process in "${background[@]}"; do
        kill "$process" 2>/dev/null || true
    done
    wine taskkill /f /im Ravik.exe >/dev/null 2>&1 || true
    wine taskkill /f /im Mirevane.exe >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    tail -n 20 "$work"/*.txt >&2 2>/dev/null || true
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
# The program whose process owns the monitor's hidden root window, if any.
monitor_image() {
    wine "$window_process" MirevaneApp 2>/dev/null | tr -d '\r' | sed -n 's/^image: //p' || true
}
wait_for_monitor() {
    for _ in $(seq 100); do
        [[ -n "$(monitor_image)" ]] && return 0
        sleep 0.3
    done
    return 1
}
wait_for_no_monitor() {
    for _ in $(seq 50); do
        [[ -z "$(monitor_image)" ]] && return 0
        sleep 0.2
    done
    return 1
}
# Clicks into a window's upper part (no control there) and presses Return: its default button.
press_return() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $((WIDTH / 2)) 30 click 1
    sleep 0.3
    xdotool key Return
}
installed_files=(Ravik.exe Mirevane.exe uninstall.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll
    styles/qwindowsvistastyle.dll tls/qschannelbackend.dll translations/qtbase_ja.qm)

# Before: nothing of the system in this profile, and no password (the tests before may have saved one;
# the settings program would then ask for it before anything else).
[[ ! -e "$install" ]] || fail "$install exists before the installation"
[[ -z "$(reg_value "$uninstall_key" DisplayName)" ]] || fail "the uninstall key exists before the installation"
[[ ! -e "$data" ]] || fail "the data folder exists before the installation"
wine reg delete 'HKCU\Software\RavikApp' /f >/dev/null 2>&1 || true

# The installation through its pages, as a family runs it. The pages ask for the fonts of a Japanese
# Windows, which this prefix has under another name.
fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in "ＭＳ Ｐゴシック" "MS Shell Dlg" "MS Shell Dlg 2"; do
    wine reg add "$fonts" /v "$face" /t REG_SZ /d "Noto Sans CJK JP" /f >/dev/null 2>&1 ||
        fail "the font $face could not be given"
done
wine "$setup" >"$work/setup.txt" 2>&1 &
installer=$!
background+=("$installer")
window="$(wait_for_window 'Ravik / Mirevane')"
[[ -n "$window" ]] || fail "the installer's window did not appear"
sleep 1
import -window root "$out/installer_welcome_wine.png"
press_return "$window"  # 次へ
sleep 1
import -window root "$out/installer_folder_wine.png"
press_return "$window"  # インストール
for _ in $(seq 150); do
    [[ -n "$(reg_value "$uninstall_key" EstimatedSize)" ]] && break
    sleep 0.2
done
sleep 2
import -window root "$out/installer_finish_wine.png"
press_return "$window"  # 完了, with "Mirevaneを起動する" ticked
wait "$installer" || fail "the installation failed"
for file in "${installed_files[@]}"; do
    [[ -f "$install/$file" ]] || fail "$file was not installed"
done
[[ ! -e "$install/platforms/qoffscreen.dll" ]] || fail "the tests' offscreen platform was installed"
[[ -f "$start_menu/Mirevane.lnk" ]] || fail "there is no Start menu entry for Mirevane"
[[ -f "$data/first_launch_prompt.flag" ]] || fail "the installation left no first-launch flag"
[[ "$(reg_value "$uninstall_key" DisplayName)" == "Ravik / Mirevane" ]] || fail "the uninstall key has no name"
[[ "$(reg_value "$uninstall_key" UninstallString)" == "\"$install_windows\\uninstall.exe\"" ]] ||
    fail "the uninstall key does not name the uninstaller"
[[ -n "$(reg_value "$uninstall_key" Publisher)" ]] || fail "the uninstall key names no publisher"
size="$(reg_value "$uninstall_key" EstimatedSize)"
((size > 10000)) || fail "the uninstall key's size ($size) is not the installation's in kB"
echo "The installation put the programs, the Start menu entry, the uninstall key and the flag in place:" \
    "$out/installer_welcome_wine.png, installer_folder_wine.png, installer_finish_wine.png."

# Its last page started the settings program, which offers to set a password at its first start.
offer="$(wait_for_window 'パスワード変更・解除')"
[[ -n "$offer" ]] || fail "the settings program started from the last page did not offer to set a password"
sleep 1
import -window root "$out/first_launch_wine.png"
wine taskkill /f /im Mirevane.exe >/dev/null 2>&1 || true
echo "The installed settings program offers to set a password: $out/first_launch_wine.png"

# The monitor runs from the installed folder and starts at logon, as the settings program would set it;
# its files differ from the installer's, as an older version's would.
for file in Ravik.exe Qt6Core.dll; do
    printf 'older' >>"$install/$file"
done
wine reg add "$run_key" /v RavikApp /t REG_SZ /d "\"$install_windows\\Ravik.exe\"" /f >/dev/null 2>&1 ||
    fail "the autostart value could not be set"
wine "$install_windows\\Ravik.exe" >"$work/monitor.txt" 2>&1 &
old_monitor=$!
background+=("$old_monitor")
wait_for_monitor || fail "the installed monitor did not start"
[[ "$(monitor_image)" == "$install_windows\\Ravik.exe" ]] || fail "the monitor runs from $(monitor_image)"

# Installing again over it, with its program and a DLL held as Windows holds a running program's files.
wine "$window_process" MirevaneApp "$install_windows\\Ravik.exe" "$install_windows\\Qt6Core.dll" \
    >"$work/held.txt" 2>&1 &
background+=("$!")
for _ in $(seq 50); do
    grep -q '^held' "$work/held.txt" && break
    sleep 0.2
done
grep -q '^held' "$work/held.txt" || fail "the monitor's files could not be held"
# The settings program is open too (a silent installation ends it without asking).
wine "$install_windows\\Mirevane.exe" >"$work/settings.txt" 2>&1 &
background+=("$!")
[[ -n "$(wait_for_window 'パスワード変更・解除|Ver 1\.6')" ]] || fail "the installed settings program did not open"
wine "$setup" /S >"$work/upgrade.txt" 2>&1 || fail "the installation over the running monitor failed"
[[ -z "$(xdotool search --onlyvisible --name 'パスワード変更・解除|Ver 1\.6' 2>/dev/null)" ]] ||
    fail "the installation left the settings program open"
for _ in $(seq 50); do
    kill -0 "$old_monitor" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$old_monitor" 2>/dev/null && fail "the installation left the old monitor running"
for file in Ravik.exe Qt6Core.dll; do
    cmp -s "$install/$file" "$built/$file" || fail "$file is still the older one: it was written while held"
done
wait_for_monitor || fail "the installation did not start the monitor again"
[[ "$(monitor_image)" == "$install_windows\\Ravik.exe" ]] || fail "the new monitor runs from $(monitor_image)"
echo "Installing over the running monitor ended it and the open settings program before writing," \
    "replaced its files and started the monitor again."

# The silent uninstaller runs a copy of itself and returns at once: its work is done when the folder is gone.
wine "$install_windows\\uninstall.exe" /S >"$work/uninstall.txt" 2>&1 || fail "the silent uninstaller failed"
for _ in $(seq 150); do
    [[ -e "$install" ]] || break
    sleep 0.2
done
[[ ! -e "$install" ]] || fail "the installed folder is still there: $(ls -R "$install" | head -20)"
wait_for_no_monitor || fail "the uninstaller did not end the running monitor"
[[ ! -e "$start_menu" ]] || fail "the Start menu entry is still there"
[[ -z "$(reg_value "$uninstall_key" DisplayName)" ]] || fail "the uninstall key is still there"
[[ -z "$(reg_value "$run_key" RavikApp)" ]] || fail "the autostart value is still there"
[[ -d "$data" ]] || fail "the uninstaller removed the data folder"
echo "The silent uninstaller ended the monitor, removed the files, the key and the autostart value, and kept the data folder."

# Installing again: the kept settings ask for the monitor at login.
printf '{\r\n    "auto_start": true\r\n}\r\n' >"$data/Mirevane.json"
wine "$setup" /S >"$work/reinstall.txt" 2>&1 || fail "the installation again failed"
[[ "$(reg_value "$run_key" RavikApp)" == "\"$install_windows\\Ravik.exe\"" ]] ||
    fail "installing again with autostart in the kept settings did not set the autostart value"
wait_for_monitor || fail "installing again with autostart in the kept settings did not start the monitor"
echo "Installing again with autostart in the kept settings set the autostart value and started the monitor."

# With a password set a silent removal cannot ask for it: it stops and changes nothing. Run as the
# uninstall's documentation has it for an exit status: a copy, told the installation's folder.
wine reg add 'HKCU\Software\RavikApp' /v PasswordHash /t REG_SZ /f \
    /d 'pbkdf2-sha256$1000$AAAAAAAAAAAAAAAAAAAAAA==$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=' >/dev/null 2>&1 ||
    fail "the password could not be set"
cp "$install/uninstall.exe" "$work/uninstall-copy.exe"
status=0
wine "$work/uninstall-copy.exe" /S "_?=$install_windows" >"$work/refused.txt" 2>&1 || status=$?
[[ "$status" -eq 2 ]] || fail "a silent removal with a password set ended with status $status, not 2"
wine "$install_windows\\uninstall.exe" /S >>"$work/refused.txt" 2>&1 || true
sleep 3
for file in "${installed_files[@]}"; do
    [[ -f "$install/$file" ]] || fail "a refused removal removed $file"
done
[[ -n "$(reg_value "$uninstall_key" DisplayName)" ]] || fail "a refused removal removed the uninstall key"
[[ -n "$(reg_value "$run_key" RavikApp)" ]] || fail "a refused removal removed the autostart value"
[[ -n "$(monitor_image)" ]] || fail "a refused removal ended the monitor"
echo "With a password set a silent removal stopped with status 2 and changed nothing."

# Without the password (the administrator removed it in the settings program) it goes.
wine reg delete 'HKCU\Software\RavikApp' /v PasswordHash /f >/dev/null 2>&1 || true
wine "$install_windows\\uninstall.exe" /S >"$work/uninstall.txt" 2>&1 || fail "the silent uninstaller failed"
for _ in $(seq 150); do
    [[ -e "$install" ]] || break
    sleep 0.2
done
[[ ! -e "$install" ]] || fail "the installed folder is still there after the password was removed"
wait_for_no_monitor || fail "the uninstaller did not end the running monitor"
echo "Without the password the silent removal went."
