#!/usr/bin/env bash
# The launcher entry and the AppStream file pass their validators; the launcher names the game in
# Japanese and English and files it under Game.
#   launcher_files.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop="$1" metainfo="$2"
. "$(dirname "$0")/check_support.sh"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
echo "desktop-file-validate: OK"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
for key in 'Name=' 'Name\[ja\]=' 'Comment=' 'Comment\[ja\]=' 'Icon=tovelia' 'Exec=tovelia' 'X-GNOME-UsesNotifications=true'; do
  grep -q "^$key" "$desktop" || fail "the launcher has no $key"
done
grep -q '^Categories=.*\bGame;' "$desktop" || fail "the launcher is not in the Game category"
grep -q '<screenshot' "$metainfo" || fail "no screenshots in the AppStream file"
for shot in $(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo"); do
  [ -f "$(dirname "$0")/../../docs/screenshots/$shot" ] || fail "the AppStream file shows $shot, which docs/screenshots lacks"
done
echo "launcher files OK"
