#!/usr/bin/env bash
# A batch render maps neither the window's libraries nor the terminal's (nor the
# netCDF library, loaded only for a NetCDF file): the
# window module is loaded only for a window, and the terminal libraries are
# part of the program.
set -eu
run=$1
examples=$(cd "$(dirname "$0")/../../../../examples" && pwd)
cp "$examples"/ANNULUS.XY "$examples"/ANNULUS.F2D "$examples"/ANNULUS.PCT "$run/data/"
cd "$run/data"
LD_DEBUG=libs "$ZERK" render ANNULUS.PCT -o annulus.bmp --home "$run/home" 2>"$run/libs"
[ -s annulus.bmp ] || { echo "no picture rendered"; exit 1; }
# The dynamic loader names every library it initialises.
loaded=$(sed -n 's/.*calling init: //p' "$run/libs")
grep -q 'libc\.so' <<<"$loaded" || { echo "no loader trace to judge:"; head -5 "$run/libs"; exit 1; }
bad=$(grep -E 'libSDL|libX11|libxcb|libwayland|libncurses|libtinfo|libsixel|zerk-sdl|libnetcdf|libhdf5' <<<"$loaded" || true)
[ -z "$bad" ] || { echo "the render loaded:"; echo "$bad"; exit 1; }
