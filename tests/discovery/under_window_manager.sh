#!/usr/bin/env bash
# Runs a test program on a virtual X display with a real window manager (openbox), as on a
# desktop: there a window placed off screen is put back on it, so what the offscreen
# platform cannot tell shows here.
#   under_window_manager.sh PROGRAM [ARGUMENT...]
set -euo pipefail
work=$(mktemp -d /tmp/hvn-wm.XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
cat >"$work/run" <<'SH'
#!/usr/bin/env bash
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
status=0
"$@" || status=$?
kill "$wm"
exit "$status"
SH
chmod +x "$work/run"
status=0
xvfb-run -a -s "-screen 0 1280x800x24" "$work/run" "$@" || status=$?
exit "$status"
