#!/bin/sh
# Runs every list and move benchmark on a tmpfs and on disk, one result line per case, each
# beside its floor measured in the same run. By hand, never by CI:
#
#   [REPETITIONS=N] bench/run-all.sh [BUILD_DIR] [TMPFS_DIR] [DISK_DIR]
#
# Defaults: build/release, /dev/shm and /var/tmp. Every line starts with the storage it ran on.
# REPETITIONS sets how many runs of each side every figure is the median of (each benchmark's
# own default otherwise); on a machine whose speed wanders, more runs steady the figures.
set -eu
build=${1:-build/release}
tmpfs=${2:-/dev/shm}
disk=${3:-/var/tmp}
repeat=${REPETITIONS:+--repetitions $REPETITIONS}
for where in "tmpfs $tmpfs" "disk $disk"; do
    set -- $where
    "$build/bin/korvane_bench_lists" --dir "$2" $repeat | sed "s/^/$1 /"
    "$build/bin/korvane_bench_moves" --dir "$2" $repeat | sed "s/^/$1 /"
done
