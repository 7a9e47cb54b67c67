#!/usr/bin/env bash
# Makes the README's screenshots from the built program: a sample gallery of generated photos,
# the windows under a virtual X server with a window manager, and the saved gallery in Chromium.
# Needs, besides the build: xvfb openbox x11-apps xdotool imagemagick.
# Usage: docs/screenshots.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
display=:${FOTOVIA_SHOT_DISPLAY:-97}

mkdir -p "$work/photos" "$work/config"
scene() { convert -size "$2" -seed "$3" plasma:"$4" -blur 0x3 -quality 92 "$work/photos/$1"; }
scene "Beach 1.jpg" 1200x900 1 skyblue-khaki
scene "Beach 2.jpg" 1200x900 2 deepskyblue-wheat
scene "Cliffs.jpg" 900x1200 3 steelblue-sienna
scene "Dunes.jpg" 1200x800 4 lightblue-tan
scene "Harbour.jpg" 1200x900 5 navy-orange
scene "Sunset.jpg" 1200x900 6 orangered-purple
"$build/app/fotovia-cli" build "$work/photos" "$work/site/holiday.xml" --album "Summer by the sea" >/dev/null

Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display
openbox >/dev/null 2>&1 &
sleep 1
XDG_CONFIG_HOME="$work/config" "$build/app/fotovia" "$work/site/holiday.xml" >/dev/null 2>&1 &
sleep 6
# The startup tip first.
for w in $(xdotool search --name "Quick Tips" || true); do xdotool windowclose "$w" || true; done
sleep 1
main=$(xdotool search --name "holiday - Fotovia" | head -1)
xdotool windowactivate --sync "$main" windowmove "$main" 20 20
sleep 1
grab() { xwd -frame -id "$1" -silent | convert xwd:- "$top/docs/$2"; }
grab "$main" main-window.png

node "$top/docs/gallery-shots.js" "$work/site" holiday.html "$top/docs"
echo "screenshots written to $top/docs"
