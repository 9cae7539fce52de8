#!/usr/bin/env bash
# korvane --help, --version and a wrong argument answer in a terminal without a display: no X
# server, no Wayland, no platform chosen. They print their text and end with their exit code
# instead of aborting for want of a window system.
#
#   NoDisplayCommandLineTest.sh PROGRAM VERSION
set -uo pipefail

program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the program without any display; its exit code, stdout and stderr go to $work.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$work/out" 2>"$work/err" </dev/null
    echo $? >"$work/rc"
}

# check WHAT EXPECTED_RC STREAM TEXT...: the run ended with EXPECTED_RC and STREAM holds every TEXT.
check() {
    local what=$1 expected=$2 stream=$3
    shift 3
    local rc
    rc=$(cat "$work/rc")
    if [ "$rc" != "$expected" ]; then
        echo "$what: exit code $rc, expected $expected; stdout:" >&2
        cat "$work/out" >&2
        echo "stderr:" >&2
        cat "$work/err" >&2
        failed=1
        return
    fi
    for text in "$@"; do
        if ! grep -qF -- "$text" "$work/$stream"; then
            echo "$what: $stream does not hold \"$text\"; it holds:" >&2
            cat "$work/$stream" >&2
            failed=1
        fi
    done
}

run --help
check "--help" 0 out "Usage: $program [options]" "--demo" "--settings" "--data-dir" "--version"
run -h
check "-h" 0 out "Usage: $program [options]"
run --version
check "--version" 0 out "korvane $version"
if [ "$(cat "$work/out")" != "korvane $version" ]; then
    echo "--version printed more than its line:" >&2
    cat "$work/out" >&2
    failed=1
fi
run --help-all
check "--help-all" 0 out "Usage: $program [options]" "--demo" "-platform <name"
# Qt's own options are left to Qt, which takes them once it starts.
run -platform offscreen -style fusion --version
check "-platform offscreen -style fusion --version" 0 out "korvane $version"
run --no-such-option
check "--no-such-option" 2 err "no-such-option" "Usage: $program [options]"
run --demo a b
check "two folders after --demo" 2 err "Unexpected argument: b"
exit $failed
