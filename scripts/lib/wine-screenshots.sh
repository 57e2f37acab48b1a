#!/usr/bin/env bash
# Pictures of the Windows build under Wine, for a person to look at: the main
# window after a capture from the Windows stand-in engine, each of the eight
# notebook pages (Watch, History and Findings among them), the Run profile,
# Connection settings, Export image, Diagnostics and About dialogs, the table
# compared with a baseline (the status line naming it) and its exported
# picture, light and dark, and a column header's tip. Drives orvanta.exe from outside with the keyboard and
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
# Each request the stand-in engine takes, one a line: a capture is over once
# the profiler's report has been asked for.
requests="$(mktemp)"
wine "$dir/sim/orvanta-sim.exe" --log "$(winepath -w "$requests")" </dev/null >"$ready" 2>&1 &
sim=$!
for _ in $(seq 1 100); do grep -q '^ready' "$ready" && break; sleep 0.1; done
rm -f "$ready"

wine "$dir/app/orvanta.exe" </dev/null >/dev/null 2>&1 &
program=$!
cleanup() { kill "$program" "$sim" 2>/dev/null; wait 2>/dev/null; rm -f "$requests"; }
trap cleanup EXIT
sleep 6
kill -0 "$program" 2>/dev/null || fail "orvanta.exe did not start"
# The pointer on the window gives it the keyboard.
xdotool mousemove 600 400 click 1
sleep 0.5

reports_asked() { grep -ci 'dbg: prof' "$requests" 2>/dev/null || true; }

capture() {  # a short profile, then the report
  local before
  before="$(reports_asked)"
  key ctrl+r
  # The length field opens focused with its text selected.
  shot "$1-run-profile"
  xdotool type --delay 100 100
  key Return
  shot "$1-capturing" 1
  local waited=0
  while [ "$(reports_asked)" -le "$before" ]; do
    [ "$waited" -ge 600 ] && fail "no capture within 60 s ($1)"
    sleep 0.1; waited=$((waited + 1))
  done
  sleep 2  # the report read and on every page
}

# The exported picture of the table, written by the program through its file
# dialog (its name typed in full, a Windows path to the host's folder).
export_table() {  # name
  local file="$out/$1.png"
  rm -f "$file"
  key ctrl+e
  shot "$1-size-dialog"
  key Return
  sleep 1.5
  key ctrl+a
  xdotool type --delay 40 "$(winepath -w "$file")"
  key Return
  local waited=0
  while [ ! -s "$file" ]; do
    [ "$waited" -ge 100 ] && { echo "wine screenshots: no exported picture $1" >&2; return; }
    sleep 0.1; waited=$((waited + 1))
  done
}

for theme in light dark; do
  if [ "$theme" = dark ]; then key alt+v d; fi
  capture "$theme"
  xdotool mousemove 600 600
  shot "$theme-table"
  # The tips of the Agent count and Time per tick column headers, below the
  # summary strip and the filter (Classifier and Name have none).
  xdotool mousemove 440 275
  shot "$theme-header-tip-a" 2.5
  xdotool mousemove 900 275
  shot "$theme-header-tip-b" 2.5
  # Pie, bar, treemap, scatter, Watch, History and Findings, then back to the
  # table.
  for page in 1 2 3 4 5 6 7; do
    key ctrl+Tab
    xdotool mousemove 400 450
    shot "$theme-page$page"
  done
  key ctrl+Tab
  # The report as the baseline, a new capture compared with it: the status
  # line names the baseline, the table gains its change columns.
  key alt+f u
  shot "$theme-baseline-status"
  capture "$theme-compared"
  xdotool mousemove 600 600
  shot "$theme-compared-table"
  export_table "$theme-compared-export"
  key alt+f l
  key alt+p c
  shot "$theme-connection-settings"
  key Escape
  key alt+h d
  shot "$theme-diagnostics"
  key Escape
  key alt+h a
  shot "$theme-about"
  key Escape
done
echo "wine screenshots: $(ls "$out" | wc -l) pictures in $out"
