#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Casita needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  fonts-dejavu-core
  libsqlite3-dev
  nlohmann-json3-dev libcli11-dev
  libcairo2-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libegl1 libegl-mesa0 libgl1-mesa-dri libgles2 mesa-utils
  xvfb xauth
  desktop-file-utils appstream help2man dpkg-dev file
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "deps: all packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
