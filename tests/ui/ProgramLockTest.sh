#!/usr/bin/env bash
# The real program holds the lock of its FS2000 folder and of its catalog's folder for its whole
# run, and the system lets go of both when the program is killed. While it runs the locks are
# read from /proc/locks (looking must not take them: a start that found them taken would stop);
# once it is killed, flock(1) takes each of them, as a second run would.
#
#   ProgramLockTest.sh PROGRAM
#
# Without flock(1) or /proc/locks the test is skipped (exit 77).
set -uo pipefail

program=$1
if ! command -v flock >/dev/null || [ ! -r /proc/locks ]; then
    echo "flock or /proc/locks is missing: test skipped" >&2
    exit 77
fi
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# 0 when process $2 holds an flock on the lock file of the folder $1.
holds() {
    local inode
    inode=$(stat -c %i "$1/QOR.LCK" 2>/dev/null) || return 1
    awk -v pid="$2" -v inode="$inode" '
        $2 == "FLOCK" && $4 == "WRITE" && $5 == pid { split($6, id, ":"); if (id[3] == inode) found = 1 }
        END { exit !found }' /proc/locks
}
# 0 when another process holds the lock of the folder $1: flock(1) cannot take it.
locked() { ! flock --nonblock "$1/QOR.LCK" true 2>/dev/null; }

QT_QPA_PLATFORM=offscreen "$program" --demo "$work/demo" >"$work/program.log" 2>&1 &
pid=$!
fs2000=$work/demo/FS2000
data=$work/demo/data
for _ in $(seq 1 120); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "korvane ended during its start:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    holds "$data" "$pid" && holds "$fs2000" "$pid" && break
    sleep 0.5
done

status=0
for folder in "$fs2000" "$data"; do
    if ! holds "$folder" "$pid"; then
        echo "while korvane runs, nobody holds the lock of $folder" >&2
        status=1
    fi
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=
for folder in "$fs2000" "$data"; do
    if locked "$folder"; then
        echo "after korvane was killed, the lock of $folder is still held" >&2
        status=1
    fi
done
exit "$status"
