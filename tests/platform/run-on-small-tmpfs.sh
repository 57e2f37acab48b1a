#!/bin/sh
# Runs a test program with ORVANTA_SMALL_TMPFS naming a fresh 64 KiB tmpfs,
# mounted in a private user and mount namespace; where the system allows no
# such namespace it says so and passes.
# Usage: run-on-small-tmpfs.sh PROGRAM ARGS...
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "no user namespaces here: skipped"
  exit 0
fi
dir="$(mktemp -d)" || exit 1
unshare --user --map-root-user --mount sh -c '
  mount -t tmpfs -o size=64k tmpfs "$0" || exit 1
  ORVANTA_SMALL_TMPFS="$0" "$@"' "$dir" "$@"
rc=$?
rmdir "$dir"
exit $rc
