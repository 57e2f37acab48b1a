#!/usr/bin/env bash
# Runs a command with a wineserver kept up for the whole of it, inside the X
# display (if any) of the caller, so that every Wine program it starts shares
# one server and one desktop process. WINEPREFIX must be set.
# Usage: scripts/lib/in-wine-session.sh COMMAND [ARGS...]
set -uo pipefail
. "$(dirname "$0")/wine-prefix.sh"
orvanta_wine_session_start
"$@"
rc=$?
orvanta_wine_session_end
exit "$rc"
