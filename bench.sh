#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds with optimisation and runs the benchmarks: ./bench.sh [cipher|window|cli|breaker|cryptograms|general]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release
what=${1:-all}
if [ "$what" = all ] || [ "$what" = cipher ]; then
  QT_QPA_PLATFORM=offscreen build-release/bench/bench_cipher
fi
if [ "$what" = all ] || [ "$what" = window ]; then
  QT_QPA_PLATFORM=offscreen build-release/bench/bench_window "${@:2}"
fi
if [ "$what" = all ] || [ "$what" = cli ]; then
  build-release/bench/bench_cli "${@:2}"
fi
if [ "$what" = general ]; then
  build-release/bench/bench_general "${@:2}"
fi
if [ "$what" = cryptograms ]; then
  build-release/bench/bench_cryptograms "${@:2}"
fi
if { [ "$what" = all ] || [ "$what" = breaker ]; } && [ -x build-release/bench/bench_breaker ]; then
  build-release/bench/bench_breaker "${@:2}"
fi
