#!/usr/bin/env bash
# The picture built from the unusable position is the automatic placement.
run=$1
if ! cmp -s "$run/data/far.png" "$run/data/fresh.png"; then
  echo "the unmappable position was not replaced by the automatic placement"
  exit 1
fi
