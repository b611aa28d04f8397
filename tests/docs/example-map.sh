#!/usr/bin/env bash
# The worked example of docs/map-scripts.md, tried as its reader would: put among the game's
# scenes, checked without a fault or a warning, and won by the solver run as the README shows.
# Usage: example-map.sh SOURCE_DIR VORLANS_SIM [VORLANS]
set -euo pipefail
source_dir="$1"
sim="$2"
game="${3:-}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
ln -s "$source_dir/data/resources" "$data/resources"
mkdir "$data/scenes"
for scene in "$source_dir"/data/scenes/*.scene.json; do ln -s "$scene" "$data/scenes/"; done
cp "$source_dir/docs/examples/FirstMap.scene.json" "$data/scenes/"

if [ -n "$game" ]; then
  report="$("$game" --data "$data" --check FirstMap)"
  [ "$report" = "FirstMap: ok" ] || { echo "vorlans --check: $report"; exit 1; }
fi
checked="$(echo "check FirstMap" | "$sim" --data "$data")"
echo "$checked" | grep -q '"warnings":\[\]' || { echo "check: $checked"; exit 1; }

solved="$(python3 "$source_dir/tools/campaign/solve.py" --sim "$sim" --data "$data" --dry-run FirstMap)"
echo "$solved"
echo "$solved" | grep -q '"won": true'
echo "$solved" | grep -q '"neverFired": \[\]'
