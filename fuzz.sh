#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang-16, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60), starting
# from the committed seeds in fuzz/corpus; what a run finds worth keeping
# stays in build-fuzz/corpus. Stops at the first finding, with the input that
# shows it left in build-fuzz/findings.
#   ./fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
seconds=${1:-60}
shift || true
CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALTRIN_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_encoding fuzz_normalize fuzz_cipher fuzz_options fuzz_hand fuzz_wordlist_index fuzz_model_tables fuzz_words)
fi
mkdir -p build-fuzz/findings
# Stacks with names when a symbolizer is there (package llvm).
symbolizer=$(command -v llvm-symbolizer || true)
total=0
for t in "${targets[@]}"; do
  work=build-fuzz/corpus/$t
  mkdir -p "$work"
  log=build-fuzz/$t.log
  if ! ASAN_SYMBOLIZER_PATH="$symbolizer" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build-fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/findings/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "$t: Fund, siehe $log und build-fuzz/findings/" >&2
    exit 1
  fi
  runs=$(grep -oE 'Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' || echo 0)
  total=$((total + runs))
  printf '%-22s %12d Eingaben in %s s, keine Funde\n' "$t" "$runs" "$seconds"
done
printf '%-22s %12d Eingaben\n' "zusammen" "$total"
