#!/usr/bin/env bash
# cmake --install puts the systemd user unit of service mode under lib/systemd/user of the
# prefix, naming the installed program with --service, restarted on failure.
#   installed_unit.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
dest=$(mktemp -d /tmp/hvn-install.XXXXXX)
trap 'rm -rf "$dest"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$dest/prefix" >/dev/null
unit="$dest/prefix/lib/systemd/user/halvane-dashboard-uploader.service"
[ -f "$unit" ] || fail "no unit at $unit"
grep -qx "ExecStart=$dest/prefix/bin/halvane-dashboard-uploader --service" "$unit" ||
    fail "ExecStart does not name the installed program: $(grep ExecStart "$unit")"
grep -qx "Restart=on-failure" "$unit" || fail "no Restart=on-failure"
grep -qx "WantedBy=default.target" "$unit" || fail "not wanted by default.target"
"$dest/prefix/bin/halvane-dashboard-uploader" --version | grep -q "^Halvane Dashboard Uploader " ||
    fail "the installed program does not run"
echo "1 passed, 0 failed"
