#!/usr/bin/env bash
# Runs a command on Qt's xcb platform, on an Xvfb X server of its own that is
# stopped when the command ends, so that programs run side by side share no
# focus, pointer or clipboard. The server picks a free display itself.
# Usage: scripts/with-xvfb.sh COMMAND [ARGUMENT...]
# XVFB_SCREEN sets the screen (default 1280x1024x24).
set -euo pipefail

displayfile="$(mktemp)"
log="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp \
    3>"$displayfile" >"$log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$displayfile" "$log"' EXIT

# The server writes its display number once it accepts connections.
for _ in $(seq 300); do
    [ -s "$displayfile" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$displayfile" ]; then
    echo "Xvfb gave no display number" >&2
    exit 1
fi

DISPLAY=":$(head -n1 "$displayfile")" QT_QPA_PLATFORM=xcb "$@"
