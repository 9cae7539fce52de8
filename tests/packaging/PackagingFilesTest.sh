#!/usr/bin/env bash
# The desktop entry and the AppStream data pass their validators, agree with each other, and the
# release notes, the AppStream release, the Debian changelog and the manual pages all name the
# project's version, so that a new version cannot ship with a stale one among them.
#
#   PackagingFilesTest.sh SOURCE_DIR VERSION
set -uo pipefail
source_dir=$1
version=$2
packaging=$source_dir/packaging
desktop=$packaging/korvane.desktop
metainfo=$(ls "$packaging"/*.metainfo.xml)
status=0
fail() { echo "$*" >&2; status=1; }

if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate fails"
    [ -z "$out" ] || fail "desktop-file-validate says: $out"
else
    echo "desktop-file-validate is missing (package desktop-file-utils): not validated" >&2
fi
if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
        fail "appstreamcli validate fails: $out"
    grep -q '^[EWIP]:' <<<"$out" && fail "appstreamcli validate remarks: $out"
else
    echo "appstreamcli is missing (package appstream): not validated" >&2
fi

# The metainfo file is named by its id, launches the desktop entry, and names the icon's program.
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$metainfo is not named $id.metainfo.xml"
grep -q '<launchable type="desktop-id">korvane.desktop</launchable>' "$metainfo" ||
    fail "$metainfo does not launch korvane.desktop"
grep -qx 'Exec=korvane' "$desktop" || fail "$desktop does not start korvane"
grep -qx 'Icon=korvane' "$desktop" || fail "$desktop does not show the korvane icon"
[ -f "$source_dir/resources/icons/korvane.svg" ] || fail "the icon korvane.svg is missing"

# Every file that names a version names this one, first.
first() { grep -m1 -o "$1" "$2" | head -1; }
[ "$(first '^## [0-9.]*' "$source_dir/CHANGELOG.md")" = "## $version" ] ||
    fail "CHANGELOG.md does not start with $version"
[ "$(first '<release version="[^"]*"' "$metainfo")" = "<release version=\"$version\"" ] ||
    fail "the newest release of $metainfo is not $version"
[ "$(first '^korvane ([^)]*)' "$packaging/changelog.Debian")" = "korvane ($version-1)" ] ||
    fail "changelog.Debian does not start with $version-1"
for page in "$source_dir"/docs/man/*.1; do
    grep -q "^\.TH .* \"Korvane $version\"" "$page" || fail "$page is not of Korvane $version"
    if command -v groff >/dev/null; then
        warnings=$(groff -man -ww -z "$page" 2>&1)
        [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
    fi
done
# The release date of the changelog and of the metainfo are one day.
date_md=$(sed -n "s/^## $version (\(.*\))$/\1/p" "$source_dir/CHANGELOG.md")
grep -q "<release version=\"$version\" date=\"$date_md\"" "$metainfo" ||
    fail "CHANGELOG.md dates $version $date_md, $metainfo does not"
exit $status
