#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the release and starts the game in the current folder.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
"$source_dir/scripts/setup.sh" packages.txt
(cd "$source_dir" && cmake --preset release >/dev/null && cmake --build --preset release --parallel "$(nproc)")
exec "$source_dir/build/release/ui/zandrel"
