#!/bin/sh
# Runs every list and move benchmark on a tmpfs and on disk, one result line per case, each
# beside its floor measured in the same run. By hand, never by CI:
#
#   bench/run-all.sh [BUILD_DIR] [TMPFS_DIR] [DISK_DIR]
#
# Defaults: build/release, /dev/shm and /var/tmp. Every line starts with the storage it ran on.
set -eu
build=${1:-build/release}
tmpfs=${2:-/dev/shm}
disk=${3:-/var/tmp}
for where in "tmpfs $tmpfs" "disk $disk"; do
    set -- $where
    "$build/bin/korvane_bench_lists" --dir "$2" | sed "s/^/$1 /"
    "$build/bin/korvane_bench_moves" --dir "$2" | sed "s/^/$1 /"
done
