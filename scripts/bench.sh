#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them. Figures, not pass/fail.
# Benchmarks that paint need a display: they run under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORVANTA_BUILD_DIR:-$root/build}/bench"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build"
for bench in $(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort); do
  echo "=== $(basename "$bench")"
  xvfb-run -a -s "-screen 0 1600x1000x24" "$bench" "$@"
done
