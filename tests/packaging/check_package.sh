#!/usr/bin/env bash
# Checks the Debian package of the program without installing it into the system: its name
# and control fields, that it carries everything the install rules install, the program in a
# folder named for it with the command linking to it, the user unit naming the command, a
# stripped program, lintian, desktop-file-validate, appstreamcli validate, and the extracted
# program's --version.
#   check_package.sh BUILD_DIR [PACKAGE.deb]
# Without PACKAGE.deb the package of BUILD_DIR is made first with CPack, into a scratch folder.
# HVN_LINTIAN_FAIL_ON: the lintian levels that fail the check (default "error,warning").
set -euo pipefail
build=$(realpath "${1:?build folder}")
deb=${2:-}
: "${HVN_EXPECTED_VERSION:?version the package must carry}"
name=halvane-dashboard-uploader
arch=$(dpkg --print-architecture)

work=$(mktemp -d /tmp/hvn-package-check.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
for tool in dpkg-deb lintian desktop-file-validate appstreamcli readelf; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/lib/packages.sh lists its package)"
done

if [ -z "$deb" ]; then
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack could not make the package"; }
    deb=$(find "$work/out" -maxdepth 1 -name '*.deb' -print -quit)
fi
[ -f "$deb" ] || fail "no package at '$deb'"
echo "package: $deb"

# Name and control fields.
[ "$(basename "$deb")" = "${name}_${HVN_EXPECTED_VERSION}_${arch}.deb" ] ||
    fail "file name $(basename "$deb") is not ${name}_${HVN_EXPECTED_VERSION}_${arch}.deb"
[ "$(dpkg-deb -f "$deb" Package)" = "$name" ] || fail "Package field"
[ "$(dpkg-deb -f "$deb" Version)" = "$HVN_EXPECTED_VERSION" ] || fail "Version field"
depends=$(dpkg-deb -f "$deb" Depends)
# The dependencies come from the shared libraries the program links.
for library in libqt6widgets6 libqt6network6 libpq5 libsodium23 libc6; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# Qt's own German and Spanish texts for its standard buttons, recommended beside the program's.
grep -qw qt6-translations-l10n <<<"$(dpkg-deb -f "$deb" Recommends)" ||
    fail "Recommends lacks qt6-translations-l10n"

# Everything the install rules install is in the package, and nothing else.
dpkg-deb -x "$deb" "$work/root"
DESTDIR="$work/install" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/install" && find . -type f -o -type l | sort) >"$work/installed"
(cd "$work/root" && find . -type f -o -type l | sort) >"$work/packaged"
diff -u "$work/installed" "$work/packaged" || fail "the package and 'cmake --install' differ"
for file in usr/libexec/$name/$name usr/lib/systemd/user/$name.service \
    usr/share/applications/$name.desktop \
    usr/share/icons/hicolor/scalable/apps/$name.svg usr/share/man/man1/$name.1.gz \
    usr/share/doc/$name/copyright usr/share/doc/$name/examples/prometheus-alerts.yml; do
    [ -f "$work/root/$file" ] || fail "$file is missing"
done
metainfo=$(find "$work/root/usr/share/metainfo" -name '*.metainfo.xml' -print -quit)
[ -n "$metainfo" ] || fail "no AppStream metainfo"

# The per-user folder of the remembered server is named after the folder holding the program.
[ "$(readlink "$work/root/usr/bin/$name")" = "../libexec/$name/$name" ] ||
    fail "usr/bin/$name does not link to ../libexec/$name/$name"
grep -qx "ExecStart=/usr/bin/$name --service" "$work/root/usr/lib/systemd/user/$name.service" ||
    fail "the user unit does not start /usr/bin/$name --service"
program="$work/root/usr/libexec/$name/$name"
if readelf -S "$program" | grep -Eq ' \.(symtab|debug_info) '; then
    fail "the program is not stripped"
fi

lintian --fail-on "${HVN_LINTIAN_FAIL_ON:-error,warning}" --display-info --tag-display-limit 0 "$deb" ||
    fail "lintian"
desktop-file-validate "$work/root/usr/share/applications/$name.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "AppStream metainfo"
# The desktop entry and the metainfo name and describe the program in German and Spanish too.
for language in de es; do
    grep -q "^Comment\[$language\]=" "$work/root/usr/share/applications/$name.desktop" ||
        fail "the desktop entry has no Comment[$language]"
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" ||
        fail "the metainfo has no summary in $language"
done
zcat "$work/root/usr/share/man/man1/$name.1.gz" | grep -q '^\.TH ' || fail "manual page"

# The extracted program names its version without a display (one that tried to open its
# window would fail) and within 10 s.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
status=0
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$work/root/usr/bin/$name" --version 2>&1) ||
    status=$?
[ "$status" -eq 0 ] || fail "'$name --version' ended with status $status: $output"
grep -q "$HVN_EXPECTED_VERSION\|1\.1\.50" <<<"$output" ||
    fail "'$name --version' does not name the version: $output"
echo "version: $output"
echo "package checks passed"
