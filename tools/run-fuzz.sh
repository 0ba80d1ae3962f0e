#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# on a copy of its seed corpus; a crash, hang, leak or sanitizer report fails.
# The inputs that failed are kept in build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DZERK_FUZZ=ON -DZERK_TESTS=OFF -DZERK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the targets and what they link: the rest of the tree may be mid-edit.
cmake --build "$dir" --target fuzzers -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for f in "$dir"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  seeds=fuzz/corpus/${name#fuzz_}
  # The pure readers start from the seeds of every file reader.
  [ "$name" = fuzz_cores ] && seeds="fuzz/corpus/grid fuzz/corpus/conf fuzz/corpus/pct"
  work=$(mktemp -d)
  for s in $seeds; do [ -d "$s" ] && cp -r "$s"/. "$work"/; done
  echo "== $name ($seconds s)"
  if ! (cd "$work" && "$OLDPWD/$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=0 . >"$work.log" 2>&1); then
    echo "$name failed:"; tail -60 "$work.log"
    kept="$dir/artifacts/$name"
    mkdir -p "$kept"
    find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' -o -name 'slow-unit-*' \) -exec cp {} "$kept"/ \;
    cp "$work.log" "$kept/$name.log"
    echo "inputs and log kept in $kept"
    status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
