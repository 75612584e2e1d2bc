#!/usr/bin/env bash
# Builds Quarrymate optimised and runs the benchmarks: five runs of each,
# reporting the median. Extra arguments go to the benchmark program, for
# example --benchmark_format=json or --benchmark_filter=gettherest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-release --target quarrymate_bench -j"$(nproc)"
build-release/bench/quarrymate_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true "$@"
