#!/usr/bin/env bash
# Builds Quarrymate and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default
cmake --build --preset default --target quarrymate -j"$(nproc)"
exec build/quarrymate
