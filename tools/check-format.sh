#!/usr/bin/env bash
# Checks that every C and C++ source is as clang-format (of clang 16, with
# .clang-format) writes it; names the files that are not. With --fix, formats
# them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[ "${1:-}" = "--fix" ] && mode=(-i)
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format-16 "${mode[@]}"
