#!/usr/bin/env bash
# Installs what is missing, builds every program into build/release/bin/ and
# starts the simulator.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_TESTS=OFF -DVARNHOLT_BENCH=OFF >/dev/null
cmake --build build/release
exec build/release/bin/varnholt "$@"
