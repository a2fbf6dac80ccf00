#!/usr/bin/env bash
# Installs what is missing, builds, and then opens the program or runs the tests.
#   ./build.sh run    build in Release and open the window
#   ./build.sh test   build and run every test, then again under the sanitizers
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation2 fonts-dejavu-core
  locales-all
  libbenchmark-dev
)
# What the tests use besides: desktop entry and metainfo validators, file(1).
TEST_PACKAGES=(desktop-file-utils appstream file)

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Instalando: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() { # build DIR TYPE [cmake options...]
  local dir=$1 type=$2
  shift 2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${PACKAGES[@]}"
    build build/release Release
    exec build/release/ui/cromabanda
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build/test RelWithDebInfo
    (cd build/test && ctest --output-on-failure)
    echo "== The same suite under AddressSanitizer and UndefinedBehaviorSanitizer =="
    build build/sanitize RelWithDebInfo -DCROMABANDA_SANITIZE=ON -DCROMABANDA_BENCHMARKS=OFF
    (cd build/sanitize && ctest --output-on-failure)
    ;;
  *)
    echo "uso: $0 run | test" >&2
    exit 2
    ;;
esac
