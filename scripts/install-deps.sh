#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xfonts-shinonome fonts-ipafont-gothic timgm6mb-soundfont
)
for option in "$@"; do
  case "$option" in
    --screenshots) packages+=(xvfb x11-apps) ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;  # libFuzzer and the sanitizers' runtime
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "These Debian packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
