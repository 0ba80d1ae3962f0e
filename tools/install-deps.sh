#!/usr/bin/env bash
# Installs what ZERK needs to build, run and test on Debian. Run it as root
# or as a user with sudo: it asks sudo for itself when it is not root.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  self=$0
  [ "${self#/}" = "$self" ] && self=$PWD/${self#./}
  if command -v sudo >/dev/null 2>&1; then
    exec sudo -- "$self" "$@"
  fi
  echo "install-deps.sh: needs root and there is no sudo; run it as root: su -c '$self'" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config ca-certificates python3 \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libpng-dev zlib1g-dev console-setup-linux \
  libsdl2-dev libncurses-dev libsixel-dev \
  clang-16 libclang-rt-16-dev clang-tidy-16 clang-format-16 \
  libnetcdf-dev netcdf-bin \
  xvfb xauth evilwm tmux librsvg2-bin help2man desktop-file-utils \
  libboost-dev chromium chromium-driver python3-selenium >/dev/null
