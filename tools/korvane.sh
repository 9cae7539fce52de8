#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages), builds Korvane, and then either starts it on a
# demo FS2000 folder ("demo") or runs every test ("test").
#
#   bash tools/korvane.sh demo [DIR]   build and start on a demo folder (made on first use)
#   bash tools/korvane.sh test         build and run all tests, then the logic tests under
#                                      AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
          libgl-dev libgtest-dev libgmock-dev xvfb xauth imagemagick fonts-dejavu-core
          qt6-svg-dev libxcb1-dev fonts-wine)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
demo)
    install_missing
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target korvane
    shift
    exec build/release/bin/korvane --demo "$@"
    ;;
test)
    install_missing
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    ctest --preset release -j "$jobs"
    cmake --preset sanitize
    cmake --build --preset sanitize -j "$jobs"
    ctest --preset sanitize -j "$jobs"
    ;;
*)
    echo "usage: bash tools/korvane.sh demo [DIR] | test" >&2
    exit 2
    ;;
esac
