#!/usr/bin/env bash
# The program, started with a settings file that asks for an automatic start, finds the
# stand-in point-of-sale server through the discovery responder on loopback, runs its
# first upload cycle by itself and uploads to the reference dashboard service.
#   program_first_cycle.sh PROGRAM RESPONDER
set -euo pipefail
program=${1:?program}
responder=${2:?responder}
: "${HVN_TEST_PG_PORT:?}" "${HVN_TEST_DASHBOARD_URL:?}" "${HVN_TEST_DASHBOARD_CA:?}"

work=$(mktemp -d /tmp/hvn-first-cycle.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    [ -f "$work/uploader.log" ] && sed 's/^/  uploader: /' "$work/uploader.log" >&2
    exit 1
}

dashboard() {
    curl -sS --fail --cacert "$HVN_TEST_DASHBOARD_CA" "$@"
}
dashboard -X PUT "$HVN_TEST_DASHBOARD_URL/admin/reset" >/dev/null

# Discovery stays on loopback: requests go to the responder's port on 127.0.0.1 and
# answers come back to a port of the test's own.
request_port=22119
answer_port=22120
"$responder" --listen-address 127.0.0.1 --listen-port "$request_port" \
    --reply-port "$answer_port" --main-port "$HVN_TEST_PG_PORT" --server-name TESTPOS \
    >"$work/responder.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do grep -q listening "$work/responder.log" && break; sleep 0.1; done

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export HVN_DISCOVERY_TARGET="127.0.0.1:$request_port" HVN_DISCOVERY_ANSWER_PORT="$answer_port"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/HVNDashboard"
cat >"$XDG_CONFIG_HOME/HVNDashboard/HVNdupload.ini" <<INI
[id]
Company Code=C001
Store Code=S002
Upload Password=second
Delay Start=1
Delay Seconds=1

[web]
URL=$HVN_TEST_DASHBOARD_URL
CA File=$HVN_TEST_DASHBOARD_CA
INI

"$program" 2>"$work/uploader.log" &
program_pid=$!
pids+=("$program_pid")

today=$(date +%-m-%-d-%Y)
for _ in $(seq 240); do
    grep -qE "labor cost.* for $today|There was an error connecting" "$work/uploader.log" && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended early"
    sleep 0.5
done

grep -q "Server started" "$work/uploader.log" || fail "the service did not start by itself"
grep -q "There was an error connecting" "$work/uploader.log" && fail "the cycle failed"
grep -qE "Uploaded hourly sales data \([0-9]+\) for " "$work/uploader.log" ||
    fail "no hourly sales were uploaded"
grep -qE "labor cost.* for $today" "$work/uploader.log" || fail "the first cycle did not finish"
grep -q "second" "$work/uploader.log" && fail "the password reached the log"

# The sample data's three days end today, which has no orders until its first one is due
# (none before 04:00): the two whole days before it are always there to upload.
held=$(dashboard "$HVN_TEST_DASHBOARD_URL/admin/dump" |
    jq -r '[.uploads[] | select(.company == "C001" and .store == "S002") | .businessday] |
        unique | join(" ")')
for day in "$(date -d '2 days ago' +%F)" "$(date -d yesterday +%F)"; do
    grep -qw -- "$day" <<<"$held" || fail "the service holds nothing for $day (it holds: $held)"
done
echo "1 passed, 0 failed"
