#!/usr/bin/env bash
# Runs a command on Qt's xcb platform, on an Xvfb X server of its own that is
# stopped when the command ends, so that programs run side by side share no
# focus, pointer or clipboard. The server picks a free display itself.
# Usage: scripts/with-xvfb.sh COMMAND [ARGUMENT...]
# XVFB_SCREEN sets the screen (default 1280x1024x24).
set -euo pipefail
. "$(dirname "$0")/awaitserver.sh"

displayfile="$(mktemp)"
log="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
    3>"$displayfile" >"$log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$displayfile" "$log"' EXIT

# The server writes its display number once it accepts connections.
awaitserver Xvfb "$xvfb_pid" "$log" test -s "$displayfile"

DISPLAY=":$(head -n1 "$displayfile")" QT_QPA_PLATFORM=xcb "$@"
