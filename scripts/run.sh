#!/usr/bin/env bash
# Builds Orvanta and opens it. Unless a game engine is already running, the
# stand-in engine is started in the background first (and stopped when Orvanta
# closes), so that Profile > Run profile works out of the box.
# Usage: scripts/run.sh [report.csv]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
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
