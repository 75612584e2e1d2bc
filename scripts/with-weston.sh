#!/usr/bin/env bash
# Runs a command on Qt's wayland platform, under a headless Weston compositor
# of its own that is stopped when the command ends.
# Usage: scripts/with-weston.sh COMMAND [ARGUMENT...]
set -euo pipefail
. "$(dirname "$0")/awaitserver.sh"

if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
fi
chmod 700 "$XDG_RUNTIME_DIR"
socket="quarrymate-weston-$$"
log="$(mktemp)"

weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 \
    --width=1280 --height=1024 --socket="$socket" >"$log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; rm -f "$log"' EXIT

awaitserver weston "$weston_pid" "$log" test -S "$XDG_RUNTIME_DIR/$socket"

# Without a seat Qt 6.4's Wayland text input fails on the first key event,
# so the programs run without an input method.
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE="${QT_IM_MODULE:-none}" "$@"
