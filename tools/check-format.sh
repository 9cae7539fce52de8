#!/usr/bin/env bash
# Fails when a C++ source differs from the project's .clang-format, naming each such file.
# With --fix it formats them instead. The style is pinned to Debian 12's clang-format (14):
# other versions break some lines differently.
#
#   bash tools/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
[ "${1:-}" = "--fix" ] && fix=1

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
    mapfile -d '' files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) \
        -type f -print0)
fi

differing=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || differing+=("$f")
done

if ((${#differing[@]} == 0)); then
    echo "Formatting: all ${#files[@]} C++ files follow .clang-format"
    exit 0
fi
if ((fix)); then
    clang-format -i "${differing[@]}"
    printf 'Formatted %s\n' "${differing[@]}"
    exit 0
fi
printf 'Not formatted as .clang-format says: %s\n' "${differing[@]}" >&2
echo "Run: bash tools/check-format.sh --fix" >&2
exit 1
