#!/usr/bin/env bash
# Installs whatever the build and the tests need and is not there yet. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkgconf ccache
  qt6-base-dev qt6-svg-dev qcoro-qt6-dev nlohmann-json3-dev
  libpugixml-dev libzip-dev zlib1g-dev
  fonts-inter libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev libxml2-utils hyperfine libcpp-httplib-dev
  libsodium-dev libboost1.81-dev libqt6sql6-sqlite libqt6sql6-psql postgresql wrk libssl-dev qtkeychain-qt6-dev
  gnome-keyring dbus
  g++-mingw-w64-x86-64-posix desktop-file-utils appstream dpkg-dev file python3
)

scripts/apt-install.sh "${packages[@]}"
command -v npm >/dev/null || scripts/apt-install.sh nodejs npm

# Icons and the FIT test oracle come from npm, pinned by the committed lock file.
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
