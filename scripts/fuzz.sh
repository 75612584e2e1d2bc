#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang++ into build-fuzz/ and runs each
# for FUZZ_SECONDS seconds (default 20): the spin field's text rules from a
# copy of the seed corpus fuzz/corpus in build-fuzz/corpus, the build file's
# reader from a copy of fuzz/buildcorpus in build-fuzz/buildcorpus; the seed
# corpora themselves are never written. Exits non-zero when the fuzzer finds a failing input, which it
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

mkdir -p "$build/buildcorpus"
cp fuzz/buildcorpus/* "$build/buildcorpus/"

"$build/fuzz_buildfile" "$build/buildcorpus" \
    -max_len=4096 \
    -max_total_time="$seconds" \
    -timeout=10 \
    -rss_limit_mb=1024 \
    -print_final_stats=1 \
    -artifact_prefix="$build/"
