#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test headless,
# then replays the fuzzers' seeds and fuzzes each file reader for a fixed number of runs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test --parallel "$jobs"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$jobs"
ctest --preset fuzz --parallel "$jobs"
ctest --preset test --parallel "$jobs"
