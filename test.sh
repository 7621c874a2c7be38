#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds with the sanitizers and runs every test headless,
# then replays the fuzzers' seeds and fuzzes each file reader for a fixed number of runs,
# and last makes the Debian package and checks it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh packages.txt test-packages.txt
jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test --parallel "$jobs"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"
ctest --preset fuzz --parallel "$jobs"
# the programs that the tests start keep their user settings in the build, so a run starts
# from none and never changes the settings of the person running it
rm -rf build/test/user-config build/test/user-cache
ctest --preset test --parallel "$jobs"

# The Debian package, made from the release build, and its file list checked.
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$jobs"
rm -f build/release/zandrel_*.deb
cpack --preset release >/dev/null
tests/packaging/check_package.sh build/release/zandrel_*.deb tests/packaging/installed-files.txt
