#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: the emulator that ctest and the test
# discovery put in front of every .exe.
#
#   wine-run.sh PREFIX WINE PROGRAM.exe [ARGUMENTS...]
#
# Wine keeps its prefix (its C: drive and registry) inside the build folder, not in the user's
# ~/.wine. The prefix is made once, by whichever program runs first; the others wait for it on a
# lock (the programs it starts must not hold it), since two first runs at once would both build
# the prefix. No window, no question: the
# Mono and Gecko installers are not offered, and no display is used.
set -uo pipefail
prefix=$1
wine=$2
shift 2

export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo wineserver)
ready=$prefix/.korvane-ready

make_prefix() {
    local attempt
    for attempt in 1 2 3; do
        rm -rf "$prefix"
        mkdir -p "$prefix"
        # A first run can be cut short (a timed-out service, a server that was stopping): a
        # prefix counts as made only when its registry is on disk after the server has written
        # it and gone.
        "$wine" wineboot --init </dev/null >"$prefix.log" 2>&1 9>&-
        "$wineserver" -w </dev/null >/dev/null 2>&1 9>&-
        if [ -s "$prefix/system.reg" ] && [ -d "$prefix/drive_c/windows/system32" ]; then
            touch "$ready"
            return 0
        fi
        echo "wine-run.sh: making the Wine prefix failed (attempt $attempt), see $prefix.log" >&2
    done
    return 1
}

# One server for the whole test run, with Wine's services started beside it on no terminal:
# a service started by a test would inherit its output and keep ctest waiting until the server
# ends. Starting them costs seconds, so the server stays a while after the last program.
(
    flock 9
    [ -f "$ready" ] || make_prefix || exit 125
    if "$wineserver" -p30 </dev/null >/dev/null 2>&1 9>&-; then
        "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
    fi
) 9>"$prefix.lock" || exit 125

exec "$wine" "$@"
