#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again: it installs only
# what is missing. Needs root (or sudo) when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libepoxy-dev libegl-dev libgles-dev libgl1-mesa-dri libx11-dev
  libpng-dev libstb-dev libcli11-dev zip patchelf
  openjdk-17-jdk-headless
  xvfb xauth xdotool
  clang-14 libclang-rt-14-dev
  emscripten fonttools fonts-dejavu-core chromium-headless-shell
)

# The browser tests run on Node.js and npm. A machine that has a Node.js of its own keeps it (the
# tests need version 20 or newer; scripts/web-test says so when it is older); one without gets
# Debian's.
if [ "${1:-}" != "--bundle" ] && ! command -v node >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi
if [ "${1:-}" != "--bundle" ] && command -v node >/dev/null 2>&1 && ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(npm)
fi

# scripts/deps.sh --bundle: what scripts/bundle needs on top (unpacking the SDL2 source package).
if [ "${1:-}" = "--bundle" ]; then
  PACKAGES=(dpkg-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "error: these packages are missing and this user cannot install them (not root, no sudo):" >&2
    echo "  ${missing[*]}" >&2
    echo "Install them with: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -qq || ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
  echo "error: could not install: ${missing[*]}" >&2
  echo "Check the network and the package sources, then run: apt-get install ${missing[*]}" >&2
  exit 1
fi
