#!/usr/bin/env bash
# Builds a Release Quarrymate into build-package/ and packs it as a .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-dev gives dpkg-shlibdeps, which works out the Depends line.
scripts/deps.sh dpkg-dev desktop-file-utils
desktop-file-validate packaging/io.github.quarrymate.Quarrymate.desktop
# The package holds only the program, so neither tests nor benchmarks are built.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DQUARRYMATE_BENCHMARKS=OFF
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -G DEB)
ls "$PWD"/build-package/quarrymate_*.deb
