#!/usr/bin/env bash
# The system or a terminal asks the running game to end (SIGTERM at a shutdown or logout, SIGINT,
# SIGHUP): it ends as a closed window does, with exit code 0 and the moment of the exit written
# to its save, instead of dying where it stood.
#   asked_to_end.sh GAME
set -euo pipefail
game="$1"
. "$(dirname "$0")/check_support.sh"
setup_home
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Job control: without it, a shell starts a program in the background with SIGINT ignored, and
# the game rightly leaves an ignored signal ignored.
set -m
for sig in TERM INT HUP; do
  rm -rf "$saves"
  "$game" >"$work/game.log" 2>&1 &
  pid=$!
  wait_until 30 test -s "$saves/kivet_prim" || fail "the game wrote no save"
  sleep 1.2  # past the second of its first save: the exit's own write must be a new one
  before_sum=$(sha256sum "$saves/kivet_prim")
  kill -"$sig" "$pid"
  code=0
  timeout 10 tail --pid="$pid" -f /dev/null || fail "SIG$sig: the game did not end"
  wait "$pid" || code=$?
  pid=
  [ "$code" -eq 0 ] || { cat "$work/game.log"; fail "SIG$sig: the game ended with code $code"; }
  [ "$(sha256sum "$saves/kivet_prim")" != "$before_sum" ] || fail "SIG$sig: the exit was not saved"
  echo "SIG$sig: ended with code 0 and saved its exit"
done
