#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the read-only-folder test as a user that file permissions apply to:
# as root (which ignores them) it drops to nobody.
set -u
tests=$1
folder=$(mktemp -d)
home=$(mktemp -d)
trap 'chmod -R u+w "$folder"; rm -rf "$folder" "$home"' EXIT
ZANDREL_PREPARE_DIR="$folder" "$tests" --gtest_filter=HostileFolder.Prepare* >/dev/null || exit 1
chmod 0555 "$folder"
chmod 0700 "$home"
if [ "$(id -u)" -eq 0 ]; then
    run_as="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
    chown nobody:nogroup "$home"
else
    run_as=""
fi
HOME="$home" XDG_RUNTIME_DIR="$home" ZANDREL_READONLY_DIR="$folder" $run_as "$tests" --gtest_filter=HostileFolder.ReadOnly*
