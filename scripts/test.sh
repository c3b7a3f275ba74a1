#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [preset]
# Presets: default (the default), asan-ubsan, tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
