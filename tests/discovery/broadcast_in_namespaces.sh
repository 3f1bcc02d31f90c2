#!/usr/bin/env bash
# End-to-end connection by a real broadcast, inside network namespaces made here: a client
# and two server hosts on one bridge (10.213.0.0/24). Server 1 runs the stand-in
# point-of-sale server and a responder.
#   1. Server 2 marks its answer "X" (no data for this program): ConnectToDataServer must
#      pick server 1 without asking, open the session to it and run a query.
#   2. Server 2 answers normally: the dialog must show the list of both servers (the probe
#      then aborts it).
# Needs root; skipped (exit 77) otherwise. Everything made here goes on every exit.
set -euo pipefail
probe=$1
responder=$2
posserver=$3

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: building network namespaces needs root"
    exit 77
fi

tag=hvn$$
bridge_ns=$tag-br
client_ns=$tag-cl
declare -A hosts=([$client_ns]=1 [$tag-s1]=2 [$tag-s2]=3)
declare -A responders=()
work=$(mktemp -d)
pos=$(mktemp -d)

cleanup() {
    for pid in "${responders[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    "$posserver" stop "$pos" >/dev/null 2>&1 || true
    for ns in "${!hosts[@]}" "$bridge_ns"; do ip netns del "$ns" 2>/dev/null || true; done
    rm -rf "$work" "$pos"
}
trap cleanup EXIT

ip netns add "$bridge_ns"
ip -n "$bridge_ns" link add br0 type bridge
ip -n "$bridge_ns" link set br0 up
for ns in "${!hosts[@]}"; do
    n=${hosts[$ns]}
    ip netns add "$ns"
    ip link add "veth$n" netns "$bridge_ns" type veth peer name eth0 netns "$ns"
    ip -n "$bridge_ns" link set "veth$n" master br0 up
    ip -n "$ns" link set lo up
    ip -n "$ns" addr add "10.213.0.$n/24" dev eth0
    ip -n "$ns" link set eth0 up
    ip -n "$ns" route add 255.255.255.255/32 dev eth0
done

# The stand-in server on server 1's own address, with a password made for this run.
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
ip netns exec "$tag-s1" env HVN_POS_PASSWORD="$password" \
    "$posserver" start "$pos" --listen 10.213.0.2/24 --days 3 >"$work/posserver.log" 2>&1 || {
    echo "the stand-in server did not start:"; cat "$work/posserver.log"; exit 1; }
orders=$(runuser -u postgres -- psql -X -At -h "$(cat "$pos/socketdir")" -p "$(cat "$pos/port")" \
    -U postgres -d "HVN Data" -c 'SELECT count(*) FROM "Order"')

start_responder() { # namespace address name ninth-character
    [ -z "${responders[$3]:-}" ] || { kill "${responders[$3]}"; wait "${responders[$3]}" || true; }
    ip netns exec "$1" "$responder" --server-address "$2" --server-name "$3" --ninth "$4" \
        --main-port 22007 >"$work/$3.log" 2>&1 &
    responders[$3]=$!
    for _ in $(seq 50); do
        grep -q '^listening' "$work/$3.log" && return 0
        sleep 0.1
    done
    echo "responder $3 did not start:"; cat "$work/$3.log"; return 1
}

# A user folder for the probe, whose remembered-server file holds the login password.
fresh_config() {
    rm -rf "$work/config"
    mkdir -p "$work/config/$(basename "$(dirname "$probe")")"
    printf '[Database]\nRemoteLoginPassword=%s\n' "$password" \
        >"$work/config/$(basename "$(dirname "$probe")")/HVNDS.ini"
}

# Runs the probe in the client namespace; its output goes to $work/probe.out.
run_probe() { # mode
    local status=0
    ip netns exec "$client_ns" env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
        timeout 60 "$probe" "$1" >"$work/probe.out" 2>&1 || status=$?
    echo "--- probe $1 (exit $status):"
    cat "$work/probe.out"
    echo "--- trace:"
    find "$work/config" -name SDTraceLog.txt -exec cat {} +
    [ "$status" -eq 0 ] || { echo "FAILED: the probe's $1 case"; exit 1; }
}

expect_line() { # line
    grep -qxF "$1" "$work/probe.out" || { echo "FAILED: expected the line '$1'"; exit 1; }
}

start_responder "$tag-s1" 10.213.0.2 POS1 D
start_responder "$tag-s2" 10.213.0.3 POS2 X
fresh_config
run_probe connect
grep -q 'dbsFoundX:POS2' "$(find "$work/config" -name SDTraceLog.txt)" || {
    echo "FAILED: the answer of server 2 was not heard"; exit 1; }
expect_line "result: Connected to POS1"
expect_line "address: 10.213.0.2"
expect_line "port: 22007"
expect_line "orders: $orders"
[ "$orders" -gt 0 ] || { echo "FAILED: the stand-in server has no orders"; exit 1; }

start_responder "$tag-s2" 10.213.0.3 POS2 D
fresh_config
run_probe choose
expect_line "headline: Multiple databases for this program found."
expect_line "row: POS1  (10.213.0.2)"
expect_line "row: POS2  (10.213.0.3)"
expect_line "result: No Data Servers were selected."
echo "PASSED"
