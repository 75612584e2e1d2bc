#!/usr/bin/env bash
# Installs the Debian packages Quarrymate needs to build, test and run, when
# they are missing. Uses sudo unless run as root.
set -euo pipefail

packages=(cmake g++ make qt6-base-dev libqt6svg6 libbenchmark-dev fonts-dejavu-core xvfb xauth "$@")
# The window's Tahoma; the GTK theme, sway, wtype (its seat's keyboard) and
# Qt's Wayland plugin for the window tests on a dark GTK desktop and on
# Wayland; appstreamcli for the metainfo test.
packages+=(fonts-wine qt6-gtk-platformtheme sway wtype qt6-wayland appstream)
# The accessibility bus, its registry and a D-Bus session for the AT-SPI
# test, whose reader is a Python script and whose listener runs GLib's loop;
# desktop-file-validate for the entry.
packages+=(at-spi2-core dbus-daemon python3 python3-dbus python3-gi desktop-file-utils)
# admesh, a mesh checker of its own, for the model file test's second opinion
# on a written STL: one closed part, its normals outward.
packages+=(admesh)
# zlib to gzip the schematics; node and npm for the schematic test's readers
# from npm (prismarine-nbt, prismarine-schematic), which it installs into the
# build tree. A node of its own that brings npm along needs no Debian npm.
packages+=(zlib1g-dev nodejs)
# nlohmann's JSON parser, header only, under the build file's reader.
packages+=(nlohmann-json3-dev)
command -v npm >/dev/null 2>&1 || packages+=(npm)
# libzip for the data pack's zip, found through pkg-config; Info-ZIP's unzip for the data pack test's
# reading of it with a program that is not the writer's library.
packages+=(libzip-dev pkgconf unzip)
# libdeflate to gzip the data pack's tiles whole, faster than zlib.
packages+=(libdeflate-dev)
# The desktop's own tools, for the build file's type installed in a root of
# its own: the MIME database, the entries' cache and xdg-mime, which asks
# File::MimeInfo where no desktop runs.
packages+=(shared-mime-info xdg-utils libfile-mimeinfo-perl)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
