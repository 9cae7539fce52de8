#!/usr/bin/env bash
# Starts the real program under a virtual X server on a demo FS2000 folder, takes a screenshot of
# the whole screen and checks that the main window is drawn: the metal plate, a blue panel, the
# black list boxes and the selected FS active category in the display colour. The screenshot is
# kept for a person to look at.
#
#   ScreenshotTest.sh PROGRAM SCREENSHOT.png
#
# Without xvfb-run or ImageMagick the test is skipped (exit 77), except in CI, where it fails.
set -uo pipefail

if [ "${1:-}" = --inside ]; then
    shift
    program=$1 work=$2 shot=$3
    unset QT_QPA_PLATFORM
    export NO_AT_BRIDGE=1 QT_ACCESSIBILITY=0
    "$program" --demo "$work/demo" >"$work/program.log" 2>&1 &
    pid=$!

    # The window's client area starts at 1000 twips (67 pixels) from the screen's corner when no
    # window manager adds a frame, as under Xvfb.
    left=67 top=67
    pixel() { # x y (client coordinates) -> "r g b"
        local x=$((left + $1)) y=$((top + $2))
        convert "$shot" -format \
            "%[fx:int(255*p{$x,$y}.r+0.5)] %[fx:int(255*p{$x,$y}.g+0.5)] %[fx:int(255*p{$x,$y}.b+0.5)]" \
            info: 2>/dev/null
    }
    # A column through the left category list holds a cyan (selected) line.
    selected_line_shown() {
        convert "$shot" -crop 1x88+$((left + 150))+$((top + 96)) +repage -depth 8 txt:- \
            2>/dev/null | tr -d ' ' | awk -F'[(),]' '
                NR > 1 && $3 < 90 && $4 > 170 && $5 > 170 { found = 1 }
                END { exit !found }'
    }
    looks_right() {
        local r g b
        # The plate at the left edge, between the two rows of panels: grey metal.
        read -r r g b <<<"$(pixel 6 212)" || return 1
        ((r > 120 && r < 230 && g > 120 && g < 230 && b > 120 && b < 235 && b - r < 25)) || return 1
        # The middle panel beside the category buttons: dark blue.
        read -r r g b <<<"$(pixel 250 150)" || return 1
        ((b > r + 12 && b < 120 && r < 60)) || return 1
        # Below the last category line: the list's black background.
        read -r r g b <<<"$(pixel 100 183)" || return 1
        ((r < 20 && g < 20 && b < 20)) || return 1
        # The FS active category is selected: its line is drawn in the display colour, cyan.
        selected_line_shown || return 1
        # The airliner's window is not a flat picture.
        local sd
        sd=$(convert "$shot" -crop 604x515+$left+$top +repage -colorspace Gray \
            -format '%[fx:standard_deviation]' info: 2>/dev/null) || return 1
        awk -v sd="$sd" 'BEGIN { exit !(sd > 0.08) }'
    }

    ok=1
    for _ in $(seq 1 60); do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "korvane ended before its window was checked:" >&2
            cat "$work/program.log" >&2
            exit 1
        fi
        if import -window root "$shot" 2>/dev/null && looks_right; then
            ok=0
            break
        fi
        sleep 0.5
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ "$ok" -ne 0 ]; then
        echo "the main window did not look as expected; screenshot: $shot" >&2
        for at in "6 212" "250 150" "100 183"; do
            echo "pixel at $at: $(pixel $at)" >&2
        done
        cat "$work/program.log" >&2
    fi
    exit "$ok"
fi

program=$1 shot=$2
for tool in xvfb-run import convert; do
    if ! command -v "$tool" >/dev/null; then
        if [ "${CI:-}" = true ]; then
            echo "$tool is missing; CI must run the screenshot test" >&2
            exit 1
        fi
        echo "$tool is missing: screenshot test skipped" >&2
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 800x640x24" bash "$0" --inside "$program" "$work" "$shot"
