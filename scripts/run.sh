#!/usr/bin/env bash
# Builds Quorvale.app and runs it with its shipped bundle. Ctrl-C (SIGINT) or SIGTERM ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Quorvale
exec ./build/default/Quorvale.app/Quorvale "$@"
