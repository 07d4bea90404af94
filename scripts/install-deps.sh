#!/usr/bin/env bash
# Installs the Debian packages the build, tests, benchmarks and demo need; skips what is already there.
# Further package names given as arguments are installed the same way (scripts/bench.sh adds its own).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsqlite3-dev libzstd-dev
  libcairo2-dev
  libcgal-dev libgmp-dev libmpfr-dev libboost-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  clang-format
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
