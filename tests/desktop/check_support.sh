# Shared by the desktop checks: a private home for the game, a way to start it headless, and
# waiting with a time limit.

# A fresh folder removed at the end; the game's saves, settings and sockets all go inside it.
setup_home() {
  work=$(mktemp -d)
  export HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run"
  unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_DATA_DIRS DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
  mkdir -p "$HOME" "$TMPDIR" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export TOVELIA_AUDIO=null QT_QPA_PLATFORM=offscreen
  saves="$HOME/.local/share/Tovelia"
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds, false when the time is up.
wait_until() {
  local limit=$(( $(date +%s) + $1 )); shift
  until "$@"; do
    [ "$(date +%s)" -lt "$limit" ] || return 1
    sleep 0.05
  done
}

fail() { echo "FAILED: $*" >&2; exit 1; }
