#!/usr/bin/env bash
# Installs the game into a fresh prefix and starts the installed program from another directory:
# it must find the data under its own prefix, not the source tree it was built from.
# Usage: install-and-start.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
home="$(mktemp -d)"
trap 'rm -rf "$prefix" "$home"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=io.github.vorlans.Vorlans
for file in bin/vorlans share/vorlans/data/scenes/TitleScreen.scene.json \
            share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
grep -q '^Exec=vorlans$' "$prefix/share/applications/$id.desktop"
grep -q "<id>$id</id>" "$prefix/share/metainfo/$id.metainfo.xml"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/$id.desktop"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null; fi

# A scene only the installed copy has: starting on it proves where the data came from.
printf '{"name": "InstallProbe", "objects": []}\n' >"$prefix/share/vorlans/data/scenes/InstallProbe.scene.json"
cd "$home"
export HOME="$home" XDG_DATA_HOME="$home/share"
unset VORLANS_DATA
# SDL's plain software window: the offscreen driver's GL libraries leak under the sanitizer.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$prefix/bin/vorlans" --frames 30
"$prefix/bin/vorlans" --scene InstallProbe --frames 5
echo "installed and started from $prefix"
