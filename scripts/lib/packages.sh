# Debian packages the build, the tests and the demo need, and the one routine that
# installs whichever of them are missing. Sourced by scripts/test and scripts/demo.

HVN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite
    postgresql libpq-dev
    nlohmann-json3-dev libsimpleini-dev libsodium-dev
    googletest libgtest-dev
    xvfb xauth fonts-dejavu-core openssl iproute2 curl jq
)

# What scripts/fuzz needs beside them: clang and its libFuzzer and sanitizer runtimes.
HVN_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Both take the packages to check, HVN_PACKAGES when none are given.
hvn_missing_packages() {
    local pkg status
    (($#)) || set -- "${HVN_PACKAGES[@]}"
    for pkg in "$@"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
        [ "$status" = "installed" ] || printf '%s\n' "$pkg"
    done
}

hvn_ensure_packages() {
    local missing
    mapfile -t missing < <(hvn_missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Qt stays quiet and never looks for a display it does not have.
hvn_headless_env() {
    if [ -z "${DISPLAY:-}" ]; then
        export QT_QPA_PLATFORM=offscreen
    fi
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "${XDG_RUNTIME_DIR}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d /tmp/hvn-runtime.XXXXXX)
        chmod 0700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
}
