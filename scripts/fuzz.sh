#!/usr/bin/env bash
# Builds the fuzz target of the spin field's text rules (fuzz/) with clang++
# into build-fuzz/ and runs it for FUZZ_SECONDS seconds (default 20), starting
# from a copy of the seed corpus in build-fuzz/corpus; fuzz/corpus itself is
# never written. Exits non-zero when the fuzzer finds a failing input, which it
# leaves in build-fuzz/ as crash-* (or leak-*, timeout-*, oom-*).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-20}"
build=build-fuzz

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

mkdir -p "$build/corpus"
cp fuzz/corpus/* "$build/corpus/"

"$build/fuzz_spinrules" "$build/corpus" \
    -max_len=64 \
    -max_total_time="$seconds" \
    -timeout=10 \
    -print_final_stats=1 \
    -artifact_prefix="$build/"
