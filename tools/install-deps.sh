#!/usr/bin/env bash
# Installs what ZERK needs to build, run and test on Debian (run as root).
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps.sh: run as root (sudo tools/install-deps.sh)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config ca-certificates python3 \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libpng-dev zlib1g-dev console-setup-linux \
  libsdl2-dev libncurses-dev libsixel-dev \
  clang libclang-rt-dev \
  xvfb xauth tmux librsvg2-bin >/dev/null
