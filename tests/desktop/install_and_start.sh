#!/usr/bin/env bash
# Installs the game into a temporary prefix, as `make install PREFIX=...` does, and starts the
# installed copy from another folder: it must take its data from PREFIX/share/tovelia and reach
# its first scene, on an X server (Xvfb) where there is one, and draw at twice the pixels on a
# display of double density.
#   install_and_start.sh BUILD_DIR
set -euo pipefail
build="$1"
. "$(dirname "$0")/check_support.sh"
setup_home
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

start=$(date +%s%N)
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
echo "installed in $(( ($(date +%s%N) - start) / 1000000 )) ms"
for f in bin/tovelia share/tovelia/textfile/char_data.txt share/tovelia/textfile/char_story6.txt \
         share/tovelia/assets/pictures/face_1.svg share/tovelia/assets/sounds/SE_CLICK.wav \
         share/applications/tovelia.desktop share/icons/hicolor/scalable/apps/tovelia.svg \
         share/icons/hicolor/16x16/apps/tovelia.png share/icons/hicolor/256x256/apps/tovelia.png; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null || fail "no AppStream file installed"
[ "$(ls "$prefix/share/tovelia/textfile" | wc -l)" -eq 17 ] || fail "the 17 data files are not all installed"

# From the root folder, so nothing can be found relative to where it was started.
cd /
run_installed() {
  env TOVELIA_SHOW_PATHS=1 TOVELIA_MEASURE_SCENE=1 timeout 60 "$@" "$prefix/bin/tovelia" >"$work/run.log" 2>&1 \
    || { cat "$work/run.log"; fail "the installed game did not start"; }
  cat "$work/run.log"
  [ "$(sed -n 's/^data: //p' "$work/run.log" | head -1)" = "$prefix/share/tovelia" ] \
    || fail "the installed game did not take its data from $prefix/share/tovelia"
  grep -q "Scene started after" "$work/run.log" || fail "no first scene"
}
if command -v xvfb-run >/dev/null && command -v xauth >/dev/null; then
  echo "-- on Xvfb"
  run_installed xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
else
  echo "-- offscreen (no xvfb-run here)"
  run_installed env
fi

echo "-- double density"
env QT_SCALE_FACTOR=2 TOVELIA_MEASURE_STARTUP=1 TOVELIA_WINDOW_SHOT="$work/shot.png" timeout 60 \
  "$prefix/bin/tovelia" >"$work/dpr.log" 2>&1 || { cat "$work/dpr.log"; fail "no start at double density"; }
cat "$work/dpr.log"
read -r w h dpr < <(sed -n 's/.*(window \([0-9]*\)x\([0-9]*\), \([0-9.]*\) device pixels.*/\1 \2 \3/p' "$work/dpr.log")
# The PNG's own size, from its header.
read -r b0 b1 b2 b3 b4 b5 b6 b7 < <(od -An -tu1 -j16 -N8 "$work/shot.png")
pw=$(( (b0 << 24) | (b1 << 16) | (b2 << 8) | b3 )) ph=$(( (b4 << 24) | (b5 << 16) | (b6 << 8) | b7 ))
echo "window ${w}x${h} at ${dpr}: drawn ${pw}x${ph} pixels"
[ "$dpr" = "2.00" ] && [ "$pw" -eq $(( w * 2 )) ] && [ "$ph" -eq $(( h * 2 )) ] || fail "not drawn at the display's density"
echo "installed game OK"
