#!/usr/bin/env bash
# Builds ZERK and runs every test (unit and end-to-end); with --sanitize the
# same under AddressSanitizer and UBSan in a build folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tests
# Every warning is an error, with -Wshadow -Wold-style-cast -Wconversion
# besides (as CI builds); ZERK_WERROR=OFF in the environment lets them pass.
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERK_BENCH=OFF -DZERK_ASSERTIONS=ON -DZERK_WERROR="${ZERK_WERROR:-ON}")
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  opts+=(-DZERK_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
