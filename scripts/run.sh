#!/usr/bin/env bash
# Builds Quarrymate and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quarrymate -j"$(nproc)"
exec build/quarrymate
