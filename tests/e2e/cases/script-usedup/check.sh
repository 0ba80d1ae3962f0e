#!/usr/bin/env bash
# stderr names the reason; the run did not reach the shut-down.
run=$1
grep -q 'used up' "$run/stderr" || { echo "stderr does not say the script is used up"; exit 1; }
[ ! -e "$run/home/config.zrk" ] || { echo "config.zrk written without a shut-down"; exit 1; }
