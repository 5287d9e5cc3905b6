#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Weibo owner of live photos, GIFs, videos and mixed posts (scripts/weibo-media-owner.py,
# POSTS posts at LATENCIES ms per answer) downloaded whole:
#   - by `pictrove-cli download` as a user runs it, listing included: the picture wall's
#     pages and one post (statuses/show) per item that needs it, asked one after the
#     other as the service wants, with the page interval at 0 ([新浪微博] 翻页间隔);
#   - by `aria2c -j THREADS -i LIST` and `curl --parallel --parallel-max THREADS` on the
#     same files as one flat list of addresses, from the same server;
# RUNS times each, alternating, best run kept; the ratios are the peers' time over the
# engine's, measured in the same run.
# Before that, the requests to weibo.com a listing costs (`pictrove-cli download
# --thunder-list`, which lists and fetches nothing), per owner of REQUEST_OWNERS posts:
# read from the timeline, and from the picture wall (the stand-in refusing the timeline,
# as the program read every owner before it had the timeline), with the time they take
# at the service's default pace of one request a second.
#
#   scripts/bench-weibo-media.sh
#   BUILD_DIR=build/test RUNS=1 LATENCIES=30 scripts/bench-weibo-media.sh   # a quicker look
#   BUILD_DIR=build/test REQUESTS_ONLY=1 scripts/bench-weibo-media.sh      # the requests alone
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-bench-download}
threads=${THREADS:-15}
size=${SIZE:-204800}
runs=${RUNS:-3}
latencies=${LATENCIES:-0 30}
posts=${POSTS:-100}

request_owners=${REQUEST_OWNERS:-45 3000}
requests_only=${REQUESTS_ONLY:-0}

if [ "$requests_only" != 1 ]; then
    command -v aria2c >/dev/null || { echo "aria2c is needed" >&2; exit 1; }
    command -v curl >/dev/null || { echo "curl is needed" >&2; exit 1; }
fi

if [ ! -x "$build/src/cli/pictrove-cli" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTROVE_BUILD_GUI=OFF >/dev/null
    cmake --build "$build" -j2 --target pictrove-cli >/dev/null
fi
cli="$build/src/cli/pictrove-cli"

tmp=$(mktemp -d)
server_pid=
stop_server() {
    [ -n "$server_pid" ] && { kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; }
    server_pid=
}
trap 'stop_server; rm -rf "$tmp"' EXIT

mkdir -p "$tmp/data"
printf '[新浪微博]\n翻页间隔=0\n' > "$tmp/data/下载器扩展设置.ini"

now() { date +%s.%N; }
elapsed() { echo "$1 $2" | awk '{printf "%.3f", $2 - $1}'; }
best() { echo "$1 $2" | awk '{print ($2<$1)?$2:$1}'; }
ratio() { echo "$1 $2" | awk '{printf "%.2f", $1/$2}'; }
bytes_in() { find "$1" -type f ! -name '*.vrx' -printf '%s\n' | awk '{s += $1} END {print s + 0}'; }
files_in() { find "$1" -type f ! -name '*.vrx' | wc -l; }

requests_file=/tmp/pictrove-weibo-media-owner.requests
start_owner() {
    python3 scripts/weibo-media-owner.py --quiet "$@" > "$tmp/server.out" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do grep -q PICTROVE_TEST_CA_FILE "$tmp/server.out" 2>/dev/null && break; sleep 0.05; done
    eval "$(cat "$tmp/server.out")"
}
# "N requests (S show, L longtext)" to weibo.com while the album "全部图片" is listed.
count_requests() {
    : > "$requests_file"
    rm -rf "$tmp/listing" "$tmp/data/archive.sqlite"*
    "$cli" --data-dir "$tmp/data" download https://weibo.com/u/1234567890 --albums 1 --save "$tmp/listing" \
        --thunder-list > /dev/null 2> "$tmp/listing.err" || { tail -3 "$tmp/listing.err" >&2; exit 1; }
    local all show long
    all=$(wc -l < "$requests_file")
    show=$(grep -c '^/ajax/statuses/show$' "$requests_file" || true)
    long=$(grep -c '^/ajax/statuses/longtext$' "$requests_file" || true)
    echo "$all $show $long"
}
request_rows=()
for owner in $request_owners; do
    for way in wall timeline; do
        flags=()
        [ "$way" = wall ] && flags=(--refuse-timeline)
        start_owner --posts "$owner" "${flags[@]}"
        read -r all show long < <(count_requests)
        stop_server
        per=$(echo "$all $owner" | awk '{printf "%.3f", $1 / $2}')
        minutes=$(echo "$all" | awk '{printf "%.1f", $1 / 60}')
        request_rows+=("| $owner posts | $way | $all | $show | $long | $per | $minutes min |")
        echo "$owner posts from the $way: $all requests to weibo.com ($show statuses/show, $long longtext)"
    done
done
echo
echo "Requests to weibo.com while listing an owner's every picture (profile and album list included; 20/45 of the"
echo "posts carry a live photo; one 12-picture post and one long post in every 45)"
echo "| owner | read from | requests | statuses/show | longtext | per post | at 1 request a second |"
echo "|---|---|---|---|---|---|---|"
printf '%s\n' "${request_rows[@]}"
[ "$requests_only" = 1 ] && exit 0
echo

rows=()
for latency in $latencies; do
    python3 scripts/weibo-media-owner.py --posts "$posts" --latency-ms "$latency" --size "$size" --http-media \
        --quiet > "$tmp/server.out" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do grep -q PICTROVE_TEST_CA_FILE "$tmp/server.out" 2>/dev/null && break; sleep 0.05; done
    eval "$(cat "$tmp/server.out")"
    python3 scripts/weibo-media-owner.py --posts "$posts" --size "$size" --http-media --list > "$tmp/list"
    total=$(wc -l < "$tmp/list")
    awk '{print; printf "  out=%d\n", NR - 1}' "$tmp/list" > "$tmp/aria2.in"
    awk '{printf "url = \"%s\"\noutput = \"%s/curl/%d\"\n", $0, dir, NR - 1}' dir="$tmp" "$tmp/list" > "$tmp/curl.cfg"
    be=999999 ba=999999 bc=999999 rss=0 expected=
    for run in $(seq "$runs"); do
        rm -rf "$tmp/engine" "$tmp/data/archive.sqlite"*; t0=$(now)
        /usr/bin/time -f '%M' -o "$tmp/rss" "$cli" --data-dir "$tmp/data" download https://weibo.com/u/1234567890 \
            --albums 1 --save "$tmp/engine" --threads "$threads" > /dev/null 2> "$tmp/engine.err"
        t1=$(now); s=$(elapsed "$t0" "$t1"); be=$(best "$be" "$s")
        r=$(tail -1 "$tmp/rss"); [ "$r" -gt "$rss" ] && rss=$r
        got=$(files_in "$tmp/engine")
        [ "$got" -eq "$total" ] || { echo "engine saved $got files, expected $total" >&2; tail -3 "$tmp/engine.err" >&2; exit 1; }
        expected=$(bytes_in "$tmp/engine")

        rm -rf "$tmp/aria2"; t0=$(now)
        aria2c -q -j "$threads" -i "$tmp/aria2.in" -d "$tmp/aria2"
        t1=$(now); a=$(elapsed "$t0" "$t1"); ba=$(best "$ba" "$a")
        [ "$(bytes_in "$tmp/aria2")" -eq "$expected" ] || { echo "aria2c saved other bytes" >&2; exit 1; }

        rm -rf "$tmp/curl"; mkdir -p "$tmp/curl"; t0=$(now)
        curl -s --parallel --parallel-max "$threads" -K "$tmp/curl.cfg" 2>/dev/null
        t1=$(now); c=$(elapsed "$t0" "$t1"); bc=$(best "$bc" "$c")
        [ "$(bytes_in "$tmp/curl")" -eq "$expected" ] || { echo "curl saved other bytes" >&2; exit 1; }
        echo "latency ${latency} ms, $posts posts ($total files), run $run: engine $s s, aria2c $a s, curl $c s"
    done
    rows+=("| $posts posts, $total files | $latency ms | $be s | $ba s | $bc s | $(ratio "$ba" "$be")× | $(ratio "$bc" "$be")× | $((rss / 1024)) MiB |")
    stop_server
done

echo
echo "threads=$threads size=$size (videos 4x) runs=$runs (best of each)"
echo "| owner | latency | pictrove-cli | aria2c -j $threads | curl --parallel $threads | engine vs aria2c | engine vs curl | engine peak memory |"
echo "|---|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
