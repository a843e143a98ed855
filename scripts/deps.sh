#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo run need (safe to run twice).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libjpeg-dev libxcb1-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 xvfb xauth
          qt6-translations-l10n
          ${ORVALEN_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
