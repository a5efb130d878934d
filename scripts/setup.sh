#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then configures and
# builds into build/. Safe to run again: it installs nothing new and rebuilds only changes.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  clang
  clang-format
  libclang-rt-14-dev
  qt6-base-dev
  qt6-base-dev-tools
  qt6-multimedia-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libjpeg62-turbo-dev
  libturbojpeg0-dev
  xvfb
  xauth
  xdotool
  openbox
  x11-utils
  imagemagick
  fonts-dejavu-core
  fonts-wine
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

source scripts/lib.sh

if [ "${SETUP_ONLY_PACKAGES:-0}" != 1 ]; then
  configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
