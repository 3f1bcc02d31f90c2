# Debian packages and locales the build, the tests and the demo need, and the one routine
# that installs whichever of them are missing. Sourced by scripts/test, scripts/demo,
# scripts/package and scripts/screenshots.

HVN_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-httpserver-dev qt6-websockets-dev libqt6sql6-sqlite
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    postgresql libpq-dev
    nlohmann-json3-dev libsimpleini-dev libsodium-dev libcurl4-openssl-dev
    googletest libgtest-dev
    xvfb xauth openbox trayer dunst fonts-dejavu-core openssl iproute2 curl jq
    dpkg-dev lintian desktop-file-utils appstream dbus-daemon libsystemd-dev prometheus
    locales tzdata python3
)

# Locales the tests run under (shops' regional settings), as /etc/locale.gen lines.
HVN_LOCALES=(
    "en_US.UTF-8 UTF-8"
    "de_DE.UTF-8 UTF-8"
    "es_ES.UTF-8 UTF-8"
    "en_IN UTF-8"
    "en_NZ.UTF-8 UTF-8"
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

# The locale.gen lines of the locales not yet generated ("de_DE.UTF-8" is listed by
# `locale -a` as "de_DE.utf8").
hvn_missing_locales() {
    local line name available
    available=$(locale -a 2>/dev/null || true)
    for line in "${HVN_LOCALES[@]}"; do
        name=${line%% *}
        name=${name/.UTF-8/.utf8}
        grep -qx "$name" <<<"$available" || printf '%s\n' "$line"
    done
}

hvn_ensure_packages() {
    local missing missing_locales=() steps=()
    mapfile -t missing < <(hvn_missing_packages "$@")
    # The locales belong to the full set, checked when no packages are named.
    (($#)) || mapfile -t missing_locales < <(hvn_missing_locales)
    [ "${#missing[@]}" -eq 0 ] && [ "${#missing_locales[@]}" -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        [ "${#missing[@]}" -gt 0 ] && steps+=("apt-get install -y ${missing[*]}")
        if [ "${#missing_locales[@]}" -gt 0 ]; then
            steps+=("printf '%s\\n' $(printf "'%s' " "${missing_locales[@]}")>> /etc/locale.gen")
            steps+=("locale-gen")
        fi
        echo "Missing packages or locales. Install them with:" >&2
        if [ "${#missing_locales[@]}" -eq 0 ]; then
            echo "  sudo apt-get install ${missing[*]}" >&2
        else
            local joined
            joined=$(printf ' && %s' "${steps[@]}")
            echo "  sudo sh -c \"${joined:4}\"" >&2
        fi
        return 1
    fi
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
    if [ "${#missing_locales[@]}" -gt 0 ]; then
        echo "Generating locales: ${missing_locales[*]}"
        printf '%s\n' "${missing_locales[@]}" >>/etc/locale.gen
        locale-gen
    fi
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
