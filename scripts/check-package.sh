#!/usr/bin/env bash
# Proves the .deb on a clean Debian 12: builds it, bootstraps a fresh bookworm
# root, installs the package there with apt (which resolves the dependencies)
# asks xdg-mime there which type a build file is and what opens it, and
# opens the window under Xvfb. Needs root; downloads a whole root of a few
# hundred MB, so it is not part of CI. The screenshot lands in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${QM_ROOT:-/tmp/qm-root}
out=$PWD/build-package

[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot, mount)" >&2; exit 1; }
case "$root" in /work/* | / | "") echo "refusing root directory '$root'" >&2; exit 1 ;; esac

scripts/package.sh
deb=$(ls "$out"/quarrymate_*.deb | tail -n 1)
scripts/deps.sh debootstrap

# The same Debian mirror as this machine's apt: the first .../debian source.
apt_mirror() {
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/* 2>/dev/null || true; } | awk '
        !/^[[:space:]]*#/ { for (i = 1; i <= NF; i++) if ($i ~ /^https?:\/\/.*\/debian\/?$/) { print $i; exit } }'
}
mirror=${QM_MIRROR:-$(apt_mirror)}
mirror=${mirror:-http://deb.debian.org/debian}

# A root with something still mounted in it must never be deleted.
if findmnt -rn -o TARGET | grep -q "^$root/"; then
    echo "something is still mounted under $root" >&2; exit 1
fi
rm -rf "$root"
unmount() { for dir in dev/pts dev/shm dev sys proc; do umount "$root/$dir" 2>/dev/null || true; done; }
trap unmount EXIT

echo "== debootstrap bookworm from $mirror"
SECONDS=0
debootstrap --variant=minbase bookworm "$root" "$mirror" > "$out/debootstrap.log"
echo "bootstrapped in ${SECONDS}s, $(du -shx "$root" | cut -f1)"

mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount -t tmpfs shm "$root/dev/shm"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive "$@"; }

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
SECONDS=0
in_root sh -c "cd /tmp && apt-get install -y -q ./$(basename "$deb")" > "$out/apt-install.log"
echo "installed in ${SECONDS}s, root now $(du -shx "$root" | cut -f1)"
in_root dpkg -L quarrymate | grep -E 'bin/|\.desktop|\.svg'
in_root apt-get install -y -q --no-install-recommends xvfb xauth x11-utils x11-apps > "$out/apt-xvfb.log"

echo "== the build file's type"
in_root apt-get install -y -q --no-install-recommends xdg-utils libfile-mimeinfo-perl desktop-file-utils shared-mime-info > "$out/apt-xdg.log"
cp fuzz/buildcorpus/dome-48-wall-3.quarrymate "$root/tmp/"
filetype=$(in_root xdg-mime query filetype /tmp/dome-48-wall-3.quarrymate)
opener=$(in_root xdg-mime query default application/x-quarrymate-build)
echo "type: $filetype, opened by: $opener"
[ "$filetype" = application/x-quarrymate-build ] || { echo "the build file's type is not installed"; exit 1; }
[ "$opener" = io.github.quarrymate.Quarrymate.desktop ] || { echo "Quarrymate does not open build files"; exit 1; }
in_root desktop-file-validate /usr/share/applications/io.github.quarrymate.Quarrymate.desktop

echo "== quarrymate under Xvfb"
in_root xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    quarrymate & app=$!
    # The main window, not the 1x1 group leader Qt also makes.
    main() { xwininfo -root -tree | grep "\"Quarrymate.*(\"quarrymate\""; }
    for i in $(seq 50); do main > /dev/null && break; sleep 0.2; done
    sleep 1
    main || { echo "no Quarrymate window"; exit 1; }
    window=$(main | awk "{ print \$1; exit }")
    xprop -id "$window" WM_NAME WM_CLASS
    echo "window icon: $(xprop -id "$window" _NET_WM_ICON | cut -c1-60)"
    xwd -root -silent > /tmp/quarrymate.xwd
    kill $app || { echo "quarrymate exited early"; exit 1; }'
cp "$root/tmp/quarrymate.xwd" "$out/"
if command -v convert > /dev/null; then
    convert "$out/quarrymate.xwd" "$out/clean-root.png" && echo "screenshot: $out/clean-root.png"
else
    echo "screenshot: $out/quarrymate.xwd"
fi
echo "== the window opened on a clean Debian 12 root"
