#!/usr/bin/env bash
# One game per save: a second launch hands over to the running game (which comes to the front)
# and ends, leaving one game process and the saves as they were; a game killed outright leaves its
# lock behind, and the next launch starts all the same.
#   second_launch.sh GAME
set -euo pipefail
game="$1"
. "$(dirname "$0")/check_support.sh"
setup_home
first=
trap '[ -n "$first" ] && kill -9 "$first" 2>/dev/null; rm -rf "$work"' EXIT

# Games of this check: processes of this program whose HOME is ours.
games_here() {
  local n=0 p
  for p in $(pgrep -x "$(basename "$game" | cut -c1-15)" || true); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "HOME=$HOME" && n=$((n + 1))
  done
  echo "$n"
}

"$game" >"$work/first.log" 2>&1 &
first=$!
wait_until 30 test -s "$saves/kivet_prim" || fail "the first game wrote no save"
[ -f "$saves/tovelia.lock" ] || fail "the first game holds no lock"
before=$(cd "$saves" && sha256sum kivet_*)

start=$(date +%s%N)
timeout 20 "$game" >"$work/second.log" 2>&1 || { cat "$work/second.log"; fail "the second launch failed"; }
echo "second launch handed over in $(( ($(date +%s%N) - start) / 1000000 )) ms: $(cat "$work/second.log")"
grep -q "already running" "$work/second.log" || fail "the second launch did not hand over"
kill -0 "$first" 2>/dev/null || fail "the first game ended"
[ "$(games_here)" -eq 1 ] || fail "$(games_here) games run on one save"
[ "$(cd "$saves" && sha256sum kivet_*)" = "$before" ] || fail "the second launch changed the saves"

kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
[ -f "$saves/tovelia.lock" ] || fail "the killed game left no lock (nothing tested)"
start=$(date +%s%N)
TOVELIA_MEASURE_SCENE=1 timeout 30 "$game" >"$work/third.log" 2>&1 || { cat "$work/third.log"; fail "the next launch did not start"; }
grep -q "Scene started after" "$work/third.log" || { cat "$work/third.log"; fail "the next launch did not reach a scene"; }
echo "after a killed game: $(cat "$work/third.log") (whole launch $(( ($(date +%s%N) - start) / 1000000 )) ms)"
[ -s "$saves/kivet_prim" ] || fail "the save is gone"
echo "one game per save OK"
