#!/usr/bin/env bash
# clang-tidy (of clang 16, which compiles every file) with the checks of
# .clang-tidy over the program, its tests, fuzzers and tools; any finding
# fails. The benchmarks are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tidy
cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DZERK_FUZZ=ON -DZERK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
run-clang-tidy-16 -p "$dir" -clang-tidy-binary clang-tidy-16 -j "$(nproc)" -quiet \
  "^$PWD/(src|tests|fuzz|tools)/"
