#!/usr/bin/env bash
# Installs the build tree into a fresh root and asks the desktop's own tools
# there about the build file: its type by its ending and by its content, the
# type's icon, and the entry that opens it. Usage: check-mime.sh BUILD CORPUS
set -euo pipefail
build=$1
corpus=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
share=$root/usr/share
update-mime-database "$share/mime"
update-desktop-database "$share/applications"

export XDG_DATA_DIRS=$share XDG_DATA_HOME=$root/home/share XDG_CONFIG_HOME=$root/home/config
export XDG_CONFIG_DIRS=$root/etc/xdg XDG_CURRENT_DESKTOP=
unset DISPLAY WAYLAND_DISPLAY KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
type=application/x-quarrymate-build

expect() {
    if [ "$2" != "$3" ]; then
        echo "$1: got '$2', want '$3'" >&2
        exit 1
    fi
    echo "$1: $2"
}

cp "$corpus/dome-48-wall-3.quarrymate" "$root/dome.quarrymate"
cp "$corpus/dome-48-wall-3.quarrymate" "$root/no-ending"
expect "by its ending" "$(xdg-mime query filetype "$root/dome.quarrymate")" "$type"
expect "by its content" "$(xdg-mime query filetype "$root/no-ending")" "$type"
expect "opened by" "$(xdg-mime query default "$type")" io.github.quarrymate.Quarrymate.desktop
grep -q "^$type:application-x-quarrymate-build\$" "$share/mime/icons" 2>/dev/null ||
    grep -q "application-x-quarrymate-build" "$share/mime/$type.xml"
test -f "$share/icons/hicolor/scalable/mimetypes/application-x-quarrymate-build.svg"
grep -q '^Exec=quarrymate %f$' "$share/applications/io.github.quarrymate.Quarrymate.desktop"
echo "the build file's type is installed and opens with Quarrymate"
