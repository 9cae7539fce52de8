#!/usr/bin/env bash
# The manual page of korvane formats without a warning and documents every option that
# korvane --help lists.
#
#   WindowManPageTest.sh MANPAGE KORVANE
set -uo pipefail
page=$1
program=$2

if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || { echo "groff warns about $page: $warnings" >&2; exit 1; }
fi

help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help 2>&1)
options=$(sed -n '/^Options:/,/^$/p' <<<"$help" | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "no options found in korvane --help: $help" >&2; exit 1; }
missing=0
for option in $options; do
    # roff spells a hyphen \-; the option ends where no further \- follows (--help is not
    # documented by --help-all).
    roff=${option//-/\\\\-}
    if ! grep -qE -- "${roff}( |\"|,|$)" "$page"; then
        echo "the manual page does not document $option" >&2
        missing=1
    fi
done
exit $missing
