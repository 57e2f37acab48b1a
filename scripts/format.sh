#!/usr/bin/env bash
# Formats every C++ source of the project with the house style (.clang-format).
#   scripts/format.sh          format the files in place
#   scripts/format.sh --check  change nothing; list unformatted files, exit 1 if any
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
formatter="${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}"
[ -n "$formatter" ] || { echo "clang-format not found (Debian package clang-format)" >&2; exit 2; }

mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  unformatted=()
  for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    "$formatter" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
  done
  if [ ${#unformatted[@]} -gt 0 ]; then
    printf 'not formatted (run scripts/format.sh):\n' >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
  fi
  echo "all ${#files[@]} C++ files formatted"
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -r -n 32 -P "$(nproc)" "$formatter" -i
