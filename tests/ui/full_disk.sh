#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the full-disk test in a private mount namespace on a tiny tmpfs:
# full_disk.sh TESTS [FILTER [SIZE]], by default the board's test on 96k.
# Exits 77 (skipped) with the reason when this machine cannot mount one.
set -u
tests=$1
filter=${2:-HostileFolder.FullDisk*}
size=${3:-96k}
if ! command -v unshare >/dev/null 2>&1; then
    echo "skipped: unshare is not installed"
    exit 77
fi
reason=$(unshare --mount --propagation private true 2>&1) || { echo "skipped: no private mount namespace: $reason"; exit 77; }
exec unshare --mount --propagation private sh -c '
    folder=$(mktemp -d)
    if ! error=$(mount -t tmpfs -o size="$3",mode=0755 zandrel-full "$folder" 2>&1); then
        echo "skipped: cannot mount a tmpfs: $error"
        exit 77
    fi
    ZANDREL_FULL_DISK_DIR="$folder" "$1" --gtest_filter="$2"
    status=$?
    umount "$folder"
    rmdir "$folder"
    exit $status
' full_disk "$tests" "$filter" "$size"
