#!/usr/bin/env bash
# The Debian package, as `make package` makes it: lists its dependencies (from dpkg-shlibdeps,
# plus the font) and its contents, then installs it into an empty dpkg root and removes it again,
# which must leave nothing behind.
#   package.sh BUILD_DIR
set -euo pipefail
build="$1"
. "$(dirname "$0")/check_support.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s%N)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/tovelia_*.deb)
echo "built $(basename "$deb") ($(( $(stat -c %s "$deb") / 1024 )) KiB) in $(( ($(date +%s%N) - start) / 1000000 )) ms"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
for p in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6multimedia6 libqt6dbus6 fonts-noto-cjk; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "does not depend on $p"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "not in the games section"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
echo "contents (data folders summarised):"
grep -vE '^/usr/share/tovelia/(textfile|assets/pictures|assets/sounds)/.' "$work/contents" | grep -v '/$' | sed 's/^/  /'
for kind in textfile assets/pictures assets/sounds; do
  echo "  /usr/share/tovelia/$kind/: $(grep -c "^/usr/share/tovelia/$kind/." "$work/contents") files"
done
for f in /usr/bin/tovelia /usr/share/applications/tovelia.desktop /usr/share/icons/hicolor/scalable/apps/tovelia.svg \
         /usr/share/icons/hicolor/48x48/apps/tovelia.png /usr/share/tovelia/textfile/char_story1.txt; do
  grep -qx "$f" "$work/contents" || fail "the package lacks $f"
done
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$work/contents" || fail "the package lacks its AppStream file"
if grep -v '/$' "$work/contents" | grep -vE '^/usr/(bin|share)/' | grep -q .; then fail "files outside /usr/bin and /usr/share"; fi

# Install and remove in a dpkg root of its own (its dependencies are not there: forced).
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
opts=(--root="$root" --force-depends --force-not-root --force-bad-path --no-triggers)
dpkg "${opts[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
[ -x "$root/usr/bin/tovelia" ] || fail "not installed by dpkg"
dpkg "${opts[@]}" --purge tovelia >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o \( -type f -o -type l \) -print)
[ -z "$left" ] || fail "left behind after removal: $left"
echo "installs and removes cleanly"
