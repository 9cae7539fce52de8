#!/usr/bin/env bash
# An installed Korvane, as a package puts it under /usr: installed with DESTDIR into a scratch
# root, every file is where the programs and the desktop look for it, both programs report this
# version, and each keeps its catalog in the user's data folder (~/.local/share/korvane), never
# in its own folder, even when that is writable (as /usr/bin is to root).
#
#   InstalledTreeTest.sh CMAKE BUILD_DIR VERSION KORVANE_MKFS2000
set -uo pipefail
cmake=$1
build=$2
version=$3
mkfs2000=$4
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
status=0
fail() { echo "$*" >&2; status=1; }

root=$work/root
if ! DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    exit 1
fi
usr=$root/usr

# Where the desktop, man and the programs look.
for file in bin/korvane bin/korvane-cli share/applications/korvane.desktop \
    share/icons/hicolor/scalable/apps/korvane.svg share/man/man1/korvane.1.gz \
    share/man/man1/korvane-cli.1.gz share/doc/korvane/copyright \
    share/doc/korvane/changelog.gz share/doc/korvane/changelog.Debian.gz; do
    [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x$size/apps/korvane.png
    if [ ! -f "$icon" ]; then
        fail "not installed: the ${size}x$size icon"
    # The width and height of a PNG are the big-endian words at bytes 16 and 20.
    elif [ "$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')" != \
        "${size}x$size" ]; then
        fail "/usr/share/icons/hicolor/${size}x$size/apps/korvane.png is not $size by $size"
    fi
done
metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml 2>/dev/null)
[ -n "$metainfo" ] || fail "no AppStream metainfo in /usr/share/metainfo"
for page in korvane korvane-cli; do
    gzip -t "$usr/share/man/man1/$page.1.gz" 2>/dev/null || fail "$page.1.gz is not gzip data"
done

# The help viewer of a program in /usr/bin opens ../share/korvane/qor.htm; every picture the
# page shows is there too.
help=$usr/bin/../share/korvane/qor.htm
if [ -f "$help" ]; then
    for picture in $(grep -o 'src="[^"]*"' "$help" | sed 's/^src="//; s/"$//'); do
        [ -f "$(dirname "$help")/$picture" ] || fail "qor.htm shows $picture, not installed"
    done
else
    fail "the help page is not in /usr/share/korvane"
fi

# Both programs run from the installed tree and print their version on the standard output, in
# a terminal without a display.
for program in korvane korvane-cli; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$usr/bin/$program" --version \
        2>"$work/version.err")
    [ "$said" = "$program $version" ] ||
        fail "installed $program --version says: $said $(cat "$work/version.err")"
done

# Each program, run by a user whose settings name an FS2000 folder, makes its catalog in that
# user's data folder.
"$mkfs2000" "$work/FS2000" --aircraft 6 --fast >"$work/mkfs2000.log" 2>&1 ||
    { cat "$work/mkfs2000.log" >&2; exit 1; }
new_home() {
    mkdir -p "$1/.config/QOR"
    printf '[Settings]\nFSPath=%s/FS2000/\n' "$work" >"$1/.config/QOR/QOR.ini"
}
user_env=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME)

new_home "$work/cli-home"
HOME=$work/cli-home "${user_env[@]}" "$usr/bin/korvane-cli" categories >"$work/cli.log" 2>&1 ||
    fail "installed korvane-cli categories failed: $(cat "$work/cli.log")"
[ -f "$work/cli-home/.local/share/korvane/QOR.DAT" ] ||
    fail "installed korvane-cli made no catalog in ~/.local/share/korvane"

new_home "$work/window-home"
HOME=$work/window-home QT_QPA_PLATFORM=offscreen "${user_env[@]}" "$usr/bin/korvane" \
    >"$work/window.log" 2>&1 &
pid=$!
# Killed at the end; the shell need not report it.
disown "$pid"
catalog=$work/window-home/.local/share/korvane/QOR.DAT
for _ in $(seq 1 60); do
    [ -f "$catalog" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
[ -f "$catalog" ] || fail "installed korvane made no catalog in ~/.local/share/korvane: $(cat "$work/window.log")"
kill -9 "$pid" 2>/dev/null
while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
pid=

leftovers=$(find "$usr/bin" -mindepth 1 ! -name korvane ! -name korvane-cli)
[ -z "$leftovers" ] || fail "the programs wrote into /usr/bin: $leftovers"
exit $status
