#!/usr/bin/env bash
# Builds Orvanta and opens it. Unless a game engine is already running, the
# stand-in engine is started in the background first (and stopped when Orvanta
# closes), so that Profile > Run profile works out of the box.
# Usage: scripts/run.sh [report.csv]
#        scripts/run.sh --wine [report.csv]   the Windows build under Wine, with
#            the Windows stand-in engine; WINEPREFIX selects the prefix (the
#            game's own, to attach to a game running under Wine), otherwise a
#            prefix of Orvanta's own in the build folder is used.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--wine" ]; then
  shift
  "$root/scripts/setup.sh"
  dir="${ORVANTA_BUILD_DIR:-$root/build}/windows-gui"
  if [ ! -f "$dir/build.ninja" ]; then
    wx="$("$root/scripts/build-wxmsw.sh")"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" -DORVANTA_GUI=ON -DORVANTA_BENCH=OFF \
      -DwxWidgets_DIR="$wx/lib/cmake/wxWidgets" >/dev/null
  fi
  ninja -C "$dir" orvanta orvanta-sim orvanta-cli
  . "$root/scripts/lib/wine-prefix.sh"
  orvanta_wine_prefix "${WINEPREFIX:-$dir/wine-prefix}"
  wine_args=()
  for arg in "$@"; do
    if [ -e "$arg" ]; then wine_args+=("Z:$(realpath "$arg" | tr / '\\')"); else wine_args+=("$arg"); fi
  done
  wine_sim=""
  stop_wine_sim() { [ -n "$wine_sim" ] && kill -TERM "$wine_sim" 2>/dev/null; wait 2>/dev/null || true; }
  trap stop_wine_sim EXIT INT TERM
  if wine "$dir/cli/orvanta-cli.exe" exec --timeout 1000 'outs "ping"' </dev/null >/dev/null 2>&1; then
    echo "A game engine is already running in this prefix; Orvanta will attach to it." >&2
  else
    ready="$(mktemp)"
    wine "$dir/sim/orvanta-sim.exe" </dev/null >"$ready" 2>&1 &
    wine_sim=$!
    for _ in $(seq 1 100); do
      grep -q '^ready' "$ready" && break
      sleep 0.1
    done
    rm -f "$ready"
    echo "Windows stand-in engine running under Wine." >&2
  fi
  wine "$dir/app/orvanta.exe" "${wine_args[@]}" </dev/null
  exit 0
fi
build="${ORVANTA_BUILD_DIR:-$root/build}/main"

"$root/scripts/setup.sh"
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C "$build" orvanta orvanta-sim orvanta-cli

# A CSV argument is opened by Orvanta; a relative path stays relative to the
# caller's folder.
args=()
for arg in "$@"; do
  if [ -e "$arg" ]; then args+=("$(realpath "$arg")"); else args+=("$arg"); fi
done

sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT INT TERM

if "$build/cli/orvanta-cli" exec --timeout 1000 'outs "ping"' >/dev/null 2>&1; then
  echo "A game engine is already running; Orvanta will attach to it." >&2
else
  ready="$(mktemp)"
  "$build/sim/orvanta-sim" >"$ready" 2>&1 &
  sim_pid=$!
  for _ in $(seq 1 50); do
    grep -q '^ready' "$ready" && break
    kill -0 "$sim_pid" 2>/dev/null || { cat "$ready" >&2; exit 1; }
    sleep 0.1
  done
  rm -f "$ready"
  echo "Stand-in engine running (\"Docking Station\", pid $sim_pid)." >&2
fi

"$build/app/orvanta" "${args[@]}"
