#!/usr/bin/env bash
# The game against a hostile ad server: every ad page opens blank windows, opens its click target
# in new windows and sends itself there, each every 500 ms. The game runs on a virtual display for
# the given time; the script reports the game's memory (resident) and the whole process tree's
# (proportional, web engine included) near the start and at the end, and how many browser windows
# the game asked for (a stand-in browser only writes them down).
#
#   tools/ad-server/hostile-run.sh BUILD_DIR [SECONDS] [KINDS] [SERVER]
#
# BUILD_DIR holds a game built with -DTOVELIA_HOST=127.0.0.1:8642; KINDS defaults to
# blank,open,nav (see README.md); SERVER defaults to the build's own tovelia-ad-server. Running as
# root, the web engine's sandbox is switched off for this run only.
set -euo pipefail
build=$(cd "$1" && pwd)
secs=${2:-120}
kinds=${3:-blank,open,nav}
server=${4:-$build/tools/ad-server/tovelia-ad-server}
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/home" "$work/run"
chmod 700 "$work/run"
printf '#!/bin/sh\necho "$@" >> %s/opened\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
touch "$work/opened"

"$server" --port 8642 --ng no-such-fragment --hostile "/=$kinds@500" > "$work/server.log" 2>&1 &
pids+=($!)
display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
sleep 1

tree_pss_mb() {  # the game and every process below it
    local root=$1 all=($1) p
    for p in /proc/[0-9]*; do
        p=${p#/proc/}
        [ "$p" = "$root" ] && continue
        local q=$p
        while [ -n "$q" ] && [ "$q" != 1 ] && [ "$q" != 0 ]; do
            q=$(awk '{print $4}' "/proc/$q/stat" 2>/dev/null || true)
            if [ "$q" = "$root" ]; then all+=("$p"); break; fi
        done
    done
    local kb=0
    for p in "${all[@]}"; do
        kb=$((kb + $(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0)))
    done
    echo "$((kb / 1024)) MB in ${#all[@]} processes"
}
sample() {
    local rss
    rss=$(awk '/^VmRSS:/ {print int($2 / 1024)}' "/proc/$game/status")
    echo "t=${1}s: game ${rss} MB resident; tree $(tree_pss_mb "$game") (PSS); browser windows asked: $(wc -l < "$work/opened")"
}

env HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/run" PATH="$work/bin:$PATH" \
    BROWSER="$work/bin/xdg-open" DISPLAY="$display" QT_QPA_PLATFORM=xcb TOVELIA_AUDIO=null \
    QTWEBENGINE_DISABLE_SANDBOX=1 "$build/tovelia" > "$work/game.log" 2>&1 &
game=$!
pids+=($game)
sleep 10
sample 10
sleep $((secs - 10))
sample "$secs"
echo "ad requests served: $(grep -c . "$work/server.log" || true) log lines; game still running: $(kill -0 $game 2>/dev/null && echo yes || echo no)"
