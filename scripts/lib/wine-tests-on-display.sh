#!/usr/bin/env bash
# Run by scripts/windows-tests on its private X display: runs the Windows tests under Wine in a fresh prefix
# that is removed afterwards, then (without ctest arguments) the pictures of the countdown and settings
# windows and the installer's check, with the installer made while the tests run. The exit status is
# CTest's, or 1 when a picture could not be taken or the installer could not be made or failed its check.
set -euo pipefail

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/ravik-wine.XXXXXX")"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would only be looked for.
export WINEDLLOVERRIDES="mscoree=;mshtml="
unset WAYLAND_DISPLAY

cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# Without ctest arguments the installer is made meanwhile: NSIS's compression takes one core for half a
# minute, and setting Wine up and the Wine tests mostly leave the second one free.
installer_maker=""
if [[ $# -eq 0 ]]; then
    source scripts/lib/windows-build.sh
    make_windows_installer >/dev/null &
    installer_maker=$!
fi

# One server kept running for the whole run, and the prefix set up once before the first test (on this
# display, so that Wine's desktop uses it): without either, every test program waits seconds for Wine to
# start or set itself up.
wineserver -p
if ! timeout 300 wine wineboot >"$WINEPREFIX/wineboot.log" 2>&1; then
    echo "wineboot failed:" >&2
    cat "$WINEPREFIX/wineboot.log" >&2
    exit 1
fi

# A Japanese font in the prefix's fonts folder, as on a Japanese Windows: Wine itself finds the machine's
# fonts, but Qt's offscreen platform (the widget tests) reads only that folder.
for style in Regular Bold; do
    font="$(fc-match -f '%{file}' "Noto Sans CJK JP:style=$style")"
    ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
done

status=0
ctest --test-dir build-win --output-on-failure "$@" || status=$?

# Pictures of the countdown and settings windows as Windows users see them, to set beside the Linux ones;
# then the installer, installed, started and removed.
if [[ $# -eq 0 ]]; then
    scripts/lib/countdown-shot-wine.sh build-win/screenshots || status=1
    if wait "$installer_maker"; then
        tests/packaging/windows_installer_check.sh "build-win/Ravik-Mirevane-$(project_version)-setup.exe" \
            build-win/screenshots || status=1
    else
        echo "The installer could not be made." >&2
        status=1
    fi
fi
exit "$status"
