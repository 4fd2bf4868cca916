# Shared by scripts/windows-tests and scripts/package: the Windows build and the Windows installer.

# Cross-compiles both programs and every test with MinGW-w64 against Qt for Windows (preset windows-cross,
# folder build-win). Qt for Windows lives beside the project (RAVIK_QT_MINGW names another folder); a clone
# made elsewhere finds it beside the repository it was cloned from.
build_windows() {
    local qt_mingw="${RAVIK_QT_MINGW:-$(cd .. && pwd)/shared/qt6-mingw}"
    local origin
    origin="$(git config --get remote.origin.url 2>/dev/null || true)"
    if [[ -z "${RAVIK_QT_MINGW:-}" && ! -d "$qt_mingw" && -d "$origin" ]]; then
        qt_mingw="$(cd "$origin/.." && pwd)/shared/qt6-mingw"
    fi
    if [[ ! -f "$qt_mingw/lib/cmake/Qt6/qt.toolchain.cmake" ]]; then
        echo "Qt for Windows (MinGW-w64) was not found in $qt_mingw; set RAVIK_QT_MINGW to its folder." >&2
        return 1
    fi
    # A build folder made before the Windows build used Qt (another toolchain, core only) cannot be
    # reconfigured.
    if [[ -f build-win/CMakeCache.txt ]] &&
        ! grep -q '^CMAKE_TOOLCHAIN_FILE:.*qt\.toolchain\.cmake' build-win/CMakeCache.txt; then
        rm -rf build-win
    fi
    cmake --preset windows-cross -DCMAKE_TOOLCHAIN_FILE="$qt_mingw/lib/cmake/Qt6/qt.toolchain.cmake"
    cmake --build --preset windows-cross "$@"
}

project_version() {
    sed -n 's/^project(Ravik VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# build-win/Ravik-Mirevane-<version>-setup.exe (or the file $1 names) from the Windows programs in
# build-win/bin (NSIS); prints its path. With RAVIK_SIGN_CERTIFICATE set (see scripts/lib/sign-exe.sh) the programs are signed in a copy of
# the folder, build-win/signed, and NSIS signs the installer and its uninstaller as it makes them.
make_windows_installer() {
    local setup source="$PWD/build-win/bin"
    local sign=()
    setup="${1:-build-win/Ravik-Mirevane-$(project_version)-setup.exe}"
    if [[ -n "${RAVIK_SIGN_CERTIFICATE:-}" ]]; then
        source="$PWD/build-win/signed"
        rm -rf "$source"
        mkdir -p "$source"
        cp -a build-win/bin/. "$source/"
        rm -rf "$source/tests"
        for program in Ravik.exe Mirevane.exe; do
            scripts/lib/sign-exe.sh "$source/$program" >&2
        done
        sign=(-DSIGN_COMMAND="$PWD/scripts/lib/sign-exe.sh")
    fi
    makensis -V2 -DVERSION="$(project_version)" -DSOURCE_DIR="$source" -DOUT_FILE="$(realpath -m "$setup")" "${sign[@]}" \
        packaging/windows/installer.nsi >&2
    echo "$setup"
}
