#!/usr/bin/env bash
# Builds Quarrymate and runs the whole test suite headless, each pass running
# its tests side by side over every core:
#  1. every test on Qt's offscreen platform;
#  2. the window tests again on X11, each on an Xvfb server of its own
#     (scripts/with-xvfb.sh), where focus, clipboard and keyboard behave as
#     on a desktop;
#  3. the window tests once more on Wayland, each under a headless sway of
#     its own whose seat has a keyboard (scripts/with-sway.sh);
#  4. one quick pass of the benchmarks, as a smoke check;
#  5. every test again under AddressSanitizer, LeakSanitizer and
#     UndefinedBehaviorSanitizer (the "sanitize" preset), offscreen;
#  6. the fuzzer of the spin field's text rules, for a bounded time.
# Each pass prints the seconds it took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-14-dev desktop-file-utils poppler-utils xclip
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
jobs="$(nproc)"

pass() {
    local name="$1" start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}

build() {
    cmake --preset "$1"
    cmake --build --preset "$1" -j"$jobs"
}

pass "Build" build default
pass "All tests, offscreen" ctest --preset default --parallel "$jobs" -LE 'x11|wayland'
pass "Window tests, on X11 (Xvfb)" ctest --preset default --parallel "$jobs" -L x11
# Qt 6.4's Wayland client can free a window's frame callback on two threads
# at once as a dialog closes, and abort in libwayland ("wl_proxy_unref:
# Assertion `proxy->refcount > 0' failed"); Qt 6.5 guards it. A program that
# fails here runs once more, and fails the pass if it fails again.
pass "Window tests, on Wayland (headless sway)" ctest --preset default --parallel "$jobs" -L wayland --repeat until-pass:2
pass "Benchmarks, one quick pass as a smoke check" \
    sh -c 'build/bench/quarrymate_bench --benchmark_min_time=0.001 >/dev/null'
pass "Sanitizer build" build sanitize
pass "All tests, under the sanitizers" ctest --preset sanitize --parallel "$jobs"
pass "Fuzzing the spin field's text rules" scripts/fuzz.sh
