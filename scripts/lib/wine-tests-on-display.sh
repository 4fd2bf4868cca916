#!/usr/bin/env bash
# Run by scripts/windows-tests on its private X display: runs the Windows tests under Wine in a fresh prefix
# that is removed afterwards, then (without ctest arguments) the pictures of the countdown and settings
# windows and the installer's check. The exit status is CTest's, or 1 when a picture could not be taken or
# the installer's check failed.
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

# One server kept running for the whole run, and the prefix set up once before the first test (on this
# display, so that Wine's desktop uses it): without either, every test program waits seconds for Wine to
# start or set itself up.
wineserver -p
if ! timeout 300 wine wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1; then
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
    tests/packaging/windows_installer_check.sh build-win/Ravik-Mirevane-*-setup.exe build-win/screenshots ||
        status=1
fi
exit "$status"
