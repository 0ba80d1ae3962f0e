#!/usr/bin/env bash
# The config.zrk that the build placed beside the program, used as is.
run=$1
cp "$(dirname "$ZERK")/config.zrk" "$run/home/config.zrk"
cp "$(dirname "$ZERK")/config.zrk" "$run/shipped.zrk"
