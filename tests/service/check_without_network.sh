#!/usr/bin/env bash
# --check on a computer without a network: inside a network namespace made here, with no
# interface up (its loopback included), the search for database servers cannot be sent,
# and the step says why in a person's words. The request goes to the suite's loopback
# target, inside the namespace. Needs root; skipped (exit 77) otherwise.
#   check_without_network.sh PROGRAM
set -euo pipefail
program=${1:?program}
: "${HVN_DISCOVERY_TARGET:?the loopback target of the test suite}"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: making a network namespace needs root"
    exit 77
fi
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

ns=hvn-nonet-$$
work=$(mktemp -d)
cleanup() {
    ip netns del "$ns" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
ip netns add "$ns"
mkdir -m 700 "$work/runtime"

status=0
output=$(ip netns exec "$ns" env HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 60 "$program" --check 2>"$work/err") || status=$?
[ "$status" -eq 1 ] || fail "--check ended with status $status: $output $(cat "$work/err")"
grep -qx "Settings file: not found (defaults) - $work/config/HVNDashboard/HVNdupload.ini" \
    <<<"$output" || fail "no settings file was not said: $output"
grep -qx "Point-of-sale database server: FAILED - The search for database servers could not be sent: is this computer on a network?" \
    <<<"$output" || fail "the discovery step does not say why: $output"
echo "1 passed, 0 failed"
