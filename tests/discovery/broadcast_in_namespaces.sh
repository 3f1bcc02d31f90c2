#!/usr/bin/env bash
# End-to-end discovery by a real broadcast, inside network namespaces made here: a client
# and two server hosts on one bridge (10.213.0.0/24). Server 1 answers for the uploader,
# server 2 marks its answer "X" (no data for this program), so the client must pick
# server 1 without asking. Needs root; skipped (exit 77) otherwise.
set -euo pipefail
probe=$1
responder=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: building network namespaces needs root"
    exit 77
fi

tag=hvn$$
bridge_ns=$tag-br
declare -A hosts=([$tag-cl]=1 [$tag-s1]=2 [$tag-s2]=3)
work=$(mktemp -d)
pids=()

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    for ns in "${!hosts[@]}" "$bridge_ns"; do ip netns del "$ns" 2>/dev/null || true; done
    rm -rf "$work"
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

start_responder() { # namespace address name ninth-character
    ip netns exec "$1" "$responder" --server-address "$2" --server-name "$3" --ninth "$4" \
        --main-port 22007 >"$work/$3.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        grep -q '^listening' "$work/$3.log" && return 0
        sleep 0.1
    done
    echo "responder $3 did not start:"; cat "$work/$3.log"; return 1
}
start_responder "$tag-s1" 10.213.0.2 POS1 D
start_responder "$tag-s2" 10.213.0.3 POS2 X

mkdir -p "$work/config"
result=$(ip netns exec "$tag-cl" env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
    timeout 60 "$probe")
echo "discovered: $result"
trace=$(find "$work/config" -name SDTraceLog.txt)
cat "$trace"
grep -q 'dbsFoundX:POS2' "$trace" || { echo "the answer of server 2 was not heard"; exit 1; }
[ "$result" = "10.213.0.2 POS1 22007" ] || { echo "expected 10.213.0.2 POS1 22007"; exit 1; }
