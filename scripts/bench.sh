#!/usr/bin/env bash
# Builds an optimised, unsanitized copy and runs the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --server
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIBUTRA_SANITIZE=OFF -DTRIBUTRA_BENCH=ON
cmake --build build-release -j"$(nproc)" --target bench_db bench_office bench_accounting bench_richtext bench_import bench_import_cont bench_returns bench_informative bench_cierre bench_campana
build-release/bench/bench_db "$@"
build-release/bench/bench_accounting "$@"
build-release/bench/bench_richtext "$@"
build-release/bench/bench_import "$@"
build-release/bench/bench_import_cont "$@"
build-release/bench/bench_returns "$@"
build-release/bench/bench_informative "$@"
# The campaign of a model and period listed for 100 and 500 taxpayers with their files written,
# and for 500 whose office keeps eight years of returns; one taxpayer's history over them.
build-release/bench/bench_campana "$@"
# The quarter closed for 500 taxpayers with books (kept in the temporary folder between runs).
build-release/bench/bench_cierre
# An office of 200 taxpayers under load on the Firebird server of this machine (127.0.0.1),
# which it stops and starts once: returns per second with 1 to 8 workstations, the quarter
# close alone and beside another, the conflicts, and what must hold at the end.
trap 'scripts/firebird-server.sh stop' EXIT
scripts/firebird-server.sh start
build-release/bench/bench_office
