#!/usr/bin/env bash
# Pictures of the Windows build under Wine, for a person to look at: the main
# window after a capture from the Windows stand-in engine, each notebook page,
# the Run profile, Connection settings and About dialogs, light and dark, and
# a column header's tip. Drives orvanta.exe from outside with the keyboard and
# mouse (xdotool) and photographs the display (ImageMagick's import). Run
# inside an X display and a Wine session of a prefix with a Wine desktop
# (scripts/test.sh windows-gui does so when ORVANTA_WINE_SHOTS names a folder).
# Usage: scripts/lib/wine-screenshots.sh BUILD_DIR OUT_DIR
set -uo pipefail
dir="$1"
out="$2"
mkdir -p "$out"
fail() { echo "wine screenshots: $*" >&2; exit 1; }

shot() { sleep "${2:-1.5}"; import -window root "$out/$1.png" || fail "no picture $1"; }
key() { xdotool key --delay 120 "$@"; sleep 0.6; }

ready="$(mktemp)"
wine "$dir/sim/orvanta-sim.exe" </dev/null >"$ready" 2>&1 &
sim=$!
for _ in $(seq 1 100); do grep -q '^ready' "$ready" && break; sleep 0.1; done
rm -f "$ready"

wine "$dir/app/orvanta.exe" </dev/null >/dev/null 2>&1 &
program=$!
cleanup() { kill "$program" "$sim" 2>/dev/null; wait 2>/dev/null; }
trap cleanup EXIT
sleep 6
kill -0 "$program" 2>/dev/null || fail "orvanta.exe did not start"
# The pointer on the window gives it the keyboard.
xdotool mousemove 600 400 click 1
sleep 0.5

capture() {  # a short profile, then the report
  key ctrl+r
  shot "$1-run-profile"
  key End shift+Home
  xdotool type --delay 100 100
  key Return
  sleep 20
}

for theme in light dark; do
  if [ "$theme" = dark ]; then key alt+v d; fi
  capture "$theme"
  xdotool mousemove 600 600
  shot "$theme-table"
  # The tip of the header's second column, then the third's.
  xdotool mousemove 120 150
  shot "$theme-header-tip-a" 2.5
  xdotool mousemove 320 150
  shot "$theme-header-tip-b" 2.5
  for page in 1 2 3 4; do
    key ctrl+Tab
    xdotool mousemove 400 450
    shot "$theme-page$page"
  done
  key ctrl+Tab
  key alt+p c
  shot "$theme-connection-settings"
  key Escape
  key alt+h a
  shot "$theme-about"
  key Escape
done
echo "wine screenshots: $(ls "$out" | wc -l) pictures in $out"
