#!/usr/bin/env bash
# Runs a command on Qt's wayland platform, under a headless Weston compositor
# of its own that is stopped when the command ends.
# Usage: scripts/with-weston.sh COMMAND [ARGUMENT...]
set -euo pipefail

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

for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "weston made no socket in $XDG_RUNTIME_DIR" >&2
    exit 1
fi

# Without a seat Qt 6.4's Wayland text input fails on the first key event,
# so the programs run without an input method.
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE="${QT_IM_MODULE:-none}" "$@"
