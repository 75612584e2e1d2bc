#!/usr/bin/env bash
# Runs a command on Qt's wayland platform, under a headless sway of its own
# that is stopped when the command ends, so that programs run side by side
# share no seat, focus or clipboard.
# Its seat has a keyboard (a virtual one, made by wtype, held open for the
# whole run), and sway gives the keyboard focus to each new window as a
# desktop does: windows become active and widgets take the focus.
# Usage: scripts/with-sway.sh COMMAND [ARGUMENT...]
set -euo pipefail
. "$(dirname "$0")/awaitserver.sh"

# A runtime folder of its own, so that the compositor's socket is the only one.
runtime="$(mktemp -d)"
chmod 700 "$runtime"
config="$runtime/config"
log="$runtime/log"
sway_pid=
keyboard_pid=
stop() {
    local status=$?
    set +e
    [ -n "$keyboard_pid" ] && kill "$keyboard_pid" 2>/dev/null && wait "$keyboard_pid" 2>/dev/null
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$runtime"
    exit "$status"
}
trap stop EXIT

# Windows float at the size they ask for, as on a desktop that does not tile,
# and without sway's borders; a window that asks to be activated is.
cat >"$config" <<'EOF'
xwayland disable
output * mode 1280x1024 position 0 0
default_border none
default_floating_border none
floating_maximum_size -1 x -1
for_window [tiling] floating enable
focus_on_window_activation focus
focus_follows_mouse no
EOF
# The 3D view that the main window's tests open beside it (the _with_view3d
# tests) is one the person leaves alone: it does not take the focus from the
# window by appearing, as sway gives it to each new window.
[ -n "${QUARRYMATE_TEST_WITH_VIEW3D:-}" ] && echo 'no_focus [title="^3D View"]' >>"$config"

# Sway refuses to run as root; in a user namespace of its own it is no one.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(unshare --user)
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY= DISPLAY= \
    WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_user[@]}" sway --config "$config" >"$log" 2>&1 &
sway_pid=$!

socket() {
    local found
    for found in "$runtime"/wayland-[0-9]; do
        [ -S "$found" ] && basename "$found" && return 0
    done
    return 1
}
awaitserver sway "$sway_pid" "$log" socket >/dev/null
display="$(socket)"

# wtype makes the virtual keyboard and keeps it while it sleeps (24 days).
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" wtype -s 2000000000 &
keyboard_pid=$!
haskeyboard() {
    local ipc
    ipc="$(echo "$runtime"/sway-ipc.*.sock)"
    swaymsg --socket "$ipc" --raw -t get_seats 2>/dev/null | grep -q '"type": "keyboard"'
}
awaitserver "sway's keyboard" "$sway_pid" "$log" haskeyboard

# The tests ask sway for the focus through its socket where a person would
# click (tests/testmain.h).
XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$display" QT_QPA_PLATFORM=wayland \
    SWAYSOCK="$(echo "$runtime"/sway-ipc.*.sock)" "$@"
