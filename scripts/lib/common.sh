# Shared by the set-up scripts: the Debian packages the project needs, installed when missing.

# What building and running the two programs needs (./scripts/run).
PACKAGES=(
    cmake ninja-build g++ pkg-config util-linux tzdata
    qt6-base-dev qt6-translations-l10n libgl-dev nlohmann-json3-dev libssl-dev libsystemd-dev
    fonts-noto-cjk fontconfig
)
# What the tests, the fuzzing, the packages and the Windows build add (./scripts/test, scripts/package).
TEST_PACKAGES=(
    clang libclang-rt-14-dev clang-format dbus-daemon python3-dbusmock
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth xdotool imagemagick faketime stress
    g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev file lintian nsis osslsigncode openssl
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

ensure_packages() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    as_root apt-get -o DPkg::Lock::Timeout=600 update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
}
