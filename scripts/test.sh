#!/usr/bin/env bash
# Builds Quarrymate and runs the whole test suite headless: every test on Qt's
# offscreen platform, then the window tests again on a real X server (Xvfb),
# where focus, clipboard and keyboard behave as on a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

echo "== All tests, offscreen"
ctest --test-dir build --output-on-failure

echo "== Window tests, on Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb ctest --test-dir build -L window --output-on-failure

echo "== Benchmarks, one quick pass as a smoke check"
build/bench/quarrymate_bench --benchmark_min_time=0.001 >/dev/null
