#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages), builds Korvane, and then either starts it on a
# demo FS2000 folder ("demo") or runs every test ("test").
#
#   bash tools/korvane.sh demo [DIR]   build and start on a demo folder (made on first use)
#   bash tools/korvane.sh test         check the formatting, build and run all tests, make the
#                                      Debian package and check it, then the logic tests under
#                                      AddressSanitizer and UndefinedBehaviorSanitizer, and the
#                                      Windows programs cross-built with mingw-w64 and tested
#                                      under Wine
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
          libgl-dev libgtest-dev libgmock-dev xvfb xauth imagemagick fonts-dejavu-core
          qt6-svg-dev dpkg-dev file desktop-file-utils appstream groff-base lintian
          libxcb1-dev fonts-wine mingw-w64 wine64 googletest git clang-format)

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

# Makes the Debian package, checks it with lintian, unpacks it into a scratch root, runs both
# programs from there and validates the menu entry and the AppStream data it holds.
check_package() {
    local packages=build/release/packages root=build/release/package-root
    rm -rf "$packages" "$root"
    cpack --preset release
    local deb version said program
    deb=$(ls "$packages"/korvane_*.deb)
    dpkg-deb -f "$deb" Package Version Depends
    lintian --fail-on error,warning "$deb"
    dpkg-deb -x "$deb" "$root"
    version=$(dpkg-deb -f "$deb" Version)
    version=${version%-*}
    for program in korvane korvane-cli; do
        said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version)
        [ "$said" = "$program $version" ] ||
            { echo "the packaged $program --version says: $said" >&2; return 1; }
    done
    said=$(desktop-file-validate "$root/usr/share/applications/korvane.desktop" 2>&1) &&
        [ -z "$said" ] || { echo "desktop-file-validate: $said" >&2; return 1; }
    appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
    echo "The package $deb runs and its desktop files are valid."
}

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
    bash tools/check-format.sh
    cmake --preset release
    cmake --build --preset release -j "$jobs"
    ctest --preset release -j "$jobs"
    check_package
    cmake --preset sanitize
    cmake --build --preset sanitize -j "$jobs"
    ctest --preset sanitize -j "$jobs"
    # The Windows programs, cross-built with mingw-w64, and their tests under Wine.
    start=$SECONDS
    cmake --preset windows-cross
    cmake --build --preset windows-cross -j "$jobs"
    ctest --preset windows-cross -j "$jobs"
    echo "Windows cross build and tests: $((SECONDS - start)) s"
    ;;
*)
    echo "usage: bash tools/korvane.sh demo [DIR] | test" >&2
    exit 2
    ;;
esac
