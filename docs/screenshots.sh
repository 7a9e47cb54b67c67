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
# The first window whose title holds the text, waited for up to 30 seconds.
waitfor() {
    for _ in $(seq 1 60); do
        w=$(xdotool search --name "$1" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.5
    done
    echo "no window \"$1\"" >&2
    xwd -root -silent | convert xwd:- /tmp/screenshots-failed.png
    return 1
}
# A folder of its own for the single-instance socket: a Fotovia already running elsewhere
# would otherwise be handed the gallery.
mkdir -p "$work/tmp"
TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" "$build/app/fotovia" "$work/site/holiday.xml" >/dev/null 2>&1 &
main=$(waitfor "holiday - Fotovia")
sleep 3
# The startup tip first.
for w in $(xdotool search --name "Quick Tips" || true); do
    xdotool windowactivate --sync "$w" && xdotool key Escape
done
sleep 1
xdotool windowactivate --sync "$main" windowmove "$main" 20 20
sleep 1
grab() { xwd -frame -id "$1" -silent | convert xwd:- "$top/docs/$2"; }
grab "$main" main-window.png

# Files to Upload, from the Gallery menu.
xdotool windowactivate --sync "$main"
xdotool key alt+g
sleep 1
xdotool key Down Down Return
sleep 2
files=$(waitfor "Files to Upload")
grab "$files" files-to-upload.png
xdotool windowactivate --sync "$files"
xdotool key Escape
sleep 1

# Upload with no site yet: the wizard, at its server step.
xdotool windowactivate --sync "$main"
sleep 1
xdotool key ctrl+u
sleep 2
wizard=$(waitfor "Server Profile Wizard")
xdotool windowactivate --sync "$wizard"
xdotool type "My web host"
xdotool key Return
sleep 1
xdotool type "me"
xdotool key Tab
xdotool type "secret"
xdotool key Return
sleep 1
xdotool type "ftp.example.org"
sleep 1
grab "$wizard" server-wizard.png
xdotool key Escape

node "$top/docs/gallery-shots.js" "$work/site" holiday.html "$top/docs"
echo "screenshots written to $top/docs"
