#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 16 and runs each for a bounded time
# on a copy of its seed corpus and of the inputs that once failed; then the
# grid reader's grown corpus goes through the draw run. A crash, hang, leak
# or sanitizer report fails; the inputs that failed are kept in
# build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
dir=build-fuzz
cmake -S . -B "$dir" -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 -DZERK_FUZZ=ON -DZERK_TESTS=OFF -DZERK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the targets and what they link: the rest of the tree may be mid-edit.
cmake --build "$dir" --target fuzzers -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
# attempt TITLE LABEL EXE WORK ARGS...: EXE run in the corpus folder WORK;
# on a failure its inputs and log are kept under build-fuzz/artifacts/LABEL.
attempt() {
  local title=$1 label=$2 exe=$3 work=$4
  shift 4
  echo "== $title"
  if ! (cd "$work" && "$exe" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$@" . >"$work.log" 2>&1); then
    echo "$title failed:"; tail -60 "$work.log"
    local kept="$dir/artifacts/$label"
    mkdir -p "$kept"
    find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
      -o -name 'oom-*' -o -name 'slow-unit-*' \) -exec cp {} "$kept"/ \;
    cp "$work.log" "$kept/$label.log"
    echo "inputs and log kept in $kept"
    status=1
  fi
  rm -f "$work.log"
}
grown_grid=
for f in "$dir"/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  # The seeds, and the inputs that once failed (tests/fuzz_regress/inputs).
  case $name in
    # The pure readers start from the inputs of every file reader.
    fuzz_cores) kinds="grid conf pct" ;;
    # The draw run takes the grid reader's inputs too: it loads them alike.
    fuzz_draw) kinds="draw grid" ;;
    # The render run starts from its own seeds: an output byte before a draw input.
    fuzz_render) kinds="render" ;;
    *) kinds=${name#fuzz_} ;;
  esac
  work=$(mktemp -d)
  for k in $kinds; do
    # Named by where they come from: the same name in two folders is two inputs.
    for s in fuzz/corpus/"$k"/* tests/fuzz_regress/inputs/"$k"/*; do
      if [ -f "$s" ]; then cp "$s" "$work/$(echo "${s%/*}" | tr / -)-${s##*/}"; fi
    done
  done
  attempt "$name ($seconds s)" "$name" "$PWD/$f" "$work" -max_total_time="$seconds"
  # The grid reader's grown corpus is drawn below.
  if [ "$name" = fuzz_grid ]; then grown_grid=$work; else rm -rf "$work"; fi
done
# Every grid the grid reader's run found, drawn: the reader does not draw,
# and a grid it passes must not break the pictures.
if [ -n "$grown_grid" ] && [ -x "$dir/fuzz/fuzz_draw" ]; then
  attempt "fuzz_grid's corpus ($(ls "$grown_grid" | wc -l) inputs) through fuzz_draw" grown-grid-draw \
    "$PWD/$dir/fuzz/fuzz_draw" "$grown_grid" -runs=0
  rm -rf "$grown_grid"
fi
exit $status
