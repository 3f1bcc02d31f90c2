#!/usr/bin/env bash
# cmake --install puts the program in libexec/halvane-dashboard-uploader/ (a folder named for
# it) with bin/halvane-dashboard-uploader linking to it, and the systemd user unit of service
# mode under lib/systemd/user of the prefix, naming the command with --service, restarted on
# failure, with its manual page.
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
grep -qx "Documentation=man:halvane-dashboard-uploader(1)" "$unit" || fail "no Documentation="
link=$dest/prefix/bin/halvane-dashboard-uploader
[ -L "$link" ] || fail "bin/halvane-dashboard-uploader is not a link"
[ "$(readlink -f "$link")" = "$(readlink -f "$dest/prefix/libexec/halvane-dashboard-uploader/halvane-dashboard-uploader")" ] ||
    fail "bin/halvane-dashboard-uploader links to $(readlink "$link")"
grep -qx "WantedBy=default.target" "$unit" || fail "not wanted by default.target"
"$dest/prefix/bin/halvane-dashboard-uploader" --version | grep -q "^Halvane Dashboard Uploader " ||
    fail "the installed program does not run"
echo "1 passed, 0 failed"
