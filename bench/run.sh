#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks and prints their tables: the board's drawing (at device
# pixel ratios 1 and 2), the advice (on two cores), the history, then start-up, peak memory
# and idle cost against the floor; with ZANDREL_OTHER_EXIT naming another build's
# exit_zandrel (README), also the time to end right after start-up against it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh packages.txt test-packages.txt
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel "$(nproc)" >/dev/null
out=build/bench/bench
QT_QPA_PLATFORM=offscreen "$out/bench_board" --benchmark_counters_tabular=true
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "$out/bench_board" --benchmark_filter=Repaint --benchmark_counters_tabular=true
taskset -c 0,1 "$out/bench_advisor" --benchmark_counters_tabular=true
# the history's file goes beside the folder this runs in, on a real disk
QT_QPA_PLATFORM=offscreen "$out/bench_history" --benchmark_counters_tabular=true
"$out/startup_driver" "$PWD/$out/startup_zandrel" "$PWD/$out/startup_floor" "${1:-7}"
if [ -n "${ZANDREL_OTHER_EXIT:-}" ]; then
    "$out/startup_driver" --exit "$PWD/$out/exit_zandrel" "$ZANDREL_OTHER_EXIT" "${1:-7}"
fi
