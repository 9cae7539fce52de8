#!/usr/bin/env bash
# Takes the pictures of the help page (resources/help/*.png) again from the program's real
# windows, on a demo FS2000 folder made by the generator, under a virtual X server: run it after
# a change that shows in a window, and commit the pictures with the change.
#
#   bash tools/help-screenshots.sh [OUTDIR]     (default: resources/help)
#
# Needs xvfb-run (Debian: xvfb, xauth); builds korvane-help-shots with the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-resources/help}

if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing (Debian: apt-get install xvfb xauth)" >&2
    exit 1
fi
[ -d build/release ] || cmake --preset release >/dev/null
cmake --build --preset release --target korvane-help-shots
mkdir -p "$out"
# No window manager: the windows carry no frames, as in the pictures taken so far. Qt's own
# platform is chosen (not offscreen), so that the pictures are what an X server shows.
env -u QT_QPA_PLATFORM NO_AT_BRIDGE=1 QT_ACCESSIBILITY=0 QT_SCALE_FACTOR=1 \
    xvfb-run -a -s "-screen 0 1024x768x24" build/release/bin/korvane-help-shots "$out"
