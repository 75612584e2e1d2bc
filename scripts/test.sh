#!/usr/bin/env bash
# Builds Quarrymate and runs the whole test suite headless:
#  1. every test on Qt's offscreen platform;
#  2. the window tests again on a real X server (Xvfb), where focus,
#     clipboard and keyboard behave as on a desktop;
#  3. one quick pass of the benchmarks, as a smoke check;
#  4. every test again under AddressSanitizer, LeakSanitizer and
#     UndefinedBehaviorSanitizer (the "sanitize" preset);
#  5. the fuzzer of the spin field's text rules, for a bounded time;
#  6. the window tests once more on Wayland, under a headless Weston.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-14-dev desktop-file-utils poppler-utils xclip
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

cmake --preset default
cmake --build --preset default -j"$(nproc)"

echo "== All tests, offscreen"
ctest --preset default

echo "== Window tests, on Xvfb"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb ctest --preset default -L window

echo "== Benchmarks, one quick pass as a smoke check"
build/bench/quarrymate_bench --benchmark_min_time=0.001 >/dev/null

echo "== All tests, under the sanitizers"
cmake --preset sanitize
cmake --build --preset sanitize -j"$(nproc)"
ctest --preset sanitize

echo "== Fuzzing the spin field's text rules"
scripts/fuzz.sh

echo "== Window tests, on Wayland (headless Weston)"
scripts/with-weston.sh ctest --preset default -L window
