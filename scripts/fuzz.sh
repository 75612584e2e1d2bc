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
# The leak checker reads dynamic TLS without the runtime's __tls_get_addr
# interceptor, whose guess at old glibc headers can crash its tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:-intercept_tls_get_addr=0}"

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

# fuzz TARGET CORPUS MAX_LEN [options]: runs the target from a copy of its seeds.
fuzz() {
    local target=$1 corpus=$2 maxlen=$3
    shift 3
    mkdir -p "$build/$corpus"
    cp "fuzz/$corpus"/* "$build/$corpus/"
    "$build/$target" "$build/$corpus" \
        -max_len="$maxlen" \
        -max_total_time="$seconds" \
        -timeout=10 \
        -print_final_stats=1 \
        -artifact_prefix="$build/" "$@"
}

fuzz fuzz_spinrules corpus 64
fuzz fuzz_buildfile buildcorpus 262144 -rss_limit_mb=1024
