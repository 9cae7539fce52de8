#!/usr/bin/env bash
# The manual page of korvane-cli: it formats without a warning, and it documents every command
# that korvane-cli --help lists.
#   ManPageTest.sh MANPAGE KORVANE_CLI
set -euo pipefail
page=$1
cli=$2

if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "groff warns about $page:" >&2
        echo "$warnings" >&2
        exit 1
    fi
fi

# The commands of --help: the lines of its "Commands:" part that start with a lowercase word.
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || { echo "no commands found in --help" >&2; exit 1; }
missing=0
for command in $commands; do
    # roff spells a hyphen \-; a command starts a tagged paragraph of the COMMANDS section.
    roff=${command//-/\\-}
    if ! grep -qE "^\.B[I]? \"?${roff//\\/\\\\}( |\"|$)" "$page"; then
        echo "the manual page does not document the command $command" >&2
        missing=1
    fi
done
for code in 0 1 2 3 4; do
    if ! sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page" | grep -qx "\.B $code"; then
        echo "the manual page does not document exit code $code" >&2
        missing=1
    fi
done
exit $missing
