#!/usr/bin/env bash
# Start-up and File > Open of the Windows build under Wine, as a player meets
# them: the start-up probe (bench/app/StartupProbe.cpp, the program plus a
# clock reading at its painted, idle window) started by `wine` in a prefix of
# its own made with `wineboot -i` alone, without a report and with one, in
# turns. The Linux figures to compare with are bench_app_startup's and
# bench_ui_open's.
#
# Usage (inside a display, e.g. xvfb-run -a):
#   bench/ui/wine-start.sh WINDOWS_BUILD [RUNS] [CSV]
# WINDOWS_BUILD is a windows-gui build folder configured with
# -DORVANTA_BENCH=ON (it holds bench/app/orvanta_startup_probe.exe). Prints
# the medians, in milliseconds:
#   start        from `wine` started to the painted, idle window
#   before_init  of that, the part before the program's application object
#                starts (Wine's loader and process start, the libraries'
#                initialisers)
#   open         start with the report minus start without it
# Two kinds of start: "cold" with no Wine server running in the prefix (the
# first Wine program of a session), "warm" with another program's window open
# in the prefix (as the game's is), so that the server, Wine's services and
# its desktop are up. The probe is stripped first, as the release packages
# strip the program.
set -uo pipefail

build="${1:?windows-gui build folder}"
runs="${2:-7}"
csv="${3:-}"
probe="$build/bench/app/orvanta_startup_probe.exe"
[ -f "$probe" ] || { echo "no $probe (configure with -DORVANTA_BENCH=ON)" >&2; exit 1; }

work="$(mktemp -d /tmp/orvanta-wine-start-XXXXXX)"
trap 'WINEPREFIX="$work/prefix" wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
wineserver -w
x86_64-w64-mingw32-strip -o "$work/orvanta_startup_probe.exe" "$probe" || exit 1
probe="$work/orvanta_startup_probe.exe"

now_ns() { date +%s%N; }

# One start: prints "start_ms before_init_ms" or nothing on failure.
wine_once() {  # [csv]
  local out="$work/probe.out" t0
  rm -f "$out"
  t0="$(now_ns)"
  ORVANTA_STARTUP_PROBE_OUT="$out" wine "$probe" "$@" </dev/null >/dev/null 2>&1
  [ -s "$out" ] || return 0
  read -r idle started < <(tr -d '\r' <"$out")
  echo "$(( (idle - t0) / 1000 )) $(( (started - t0) / 1000 ))" | awk '{ printf "%.1f %.1f\n", $1 / 1000, $2 / 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

csv_wine=()
[ -n "$csv" ] && csv_wine=("Z:${csv//\//\\}")

for kind in cold warm; do
  : >"$work/$kind.plain"; : >"$work/$kind.report"
  for ((i = 0; i < runs; i++)); do
    if [ "$kind" = cold ]; then
      wineserver -k >/dev/null 2>&1
      wineserver -w
    elif [ "$i" -eq 0 ]; then
      wine notepad </dev/null >/dev/null 2>&1 &
      sleep 3
    fi
    wine_once >>"$work/$kind.plain"
    if [ -n "$csv" ]; then
      if [ "$kind" = cold ]; then wineserver -k >/dev/null 2>&1; wineserver -w; fi
      wine_once "${csv_wine[@]}" >>"$work/$kind.report"
    fi
  done
  start="$(cut -d' ' -f1 "$work/$kind.plain" | median)"
  before="$(cut -d' ' -f2 "$work/$kind.plain" | median)"
  line="wine $kind: start ${start} ms (before_init ${before} ms), $(wc -l <"$work/$kind.plain") runs"
  if [ -n "$csv" ]; then
    with="$(cut -d' ' -f1 "$work/$kind.report" | median)"
    line="$line; with the report ${with} ms, open $(awk -v a="$with" -v b="$start" 'BEGIN { printf "%.1f", a - b }') ms"
  fi
  echo "$line"
done
