#!/usr/bin/env bash
# Measures start-up against its floor (see docs/benchmarks.md): builds the release preset, runs
# the launch benchmark and prints its table, then runs the micro-benchmarks.
#
# Usage: scripts/bench.sh [--smoke] [--runs N] [--detail] [--no-micro]
#   --smoke     the smallest case once, no micro-benchmarks (what CI runs)
#   --runs N    runs of each side of each comparison (default 11)
#   --detail    also prints the median time of every milestone of every side
#   --no-micro  skips the micro-benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."

launch_args=()
micro=1
while [ $# -gt 0 ]; do
  case "$1" in
    --smoke) launch_args+=(--smoke); micro=0 ;;
    --detail) launch_args+=(--detail) ;;
    --runs) launch_args+=(--runs "$2"); shift ;;
    --no-micro) micro=0 ;;
    *) echo "bench.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target QuorvaleBench

build=build/release
work="$(mktemp -d "${TMPDIR:-/tmp}/quorvale-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

echo "launch benchmark ($(date -u +%Y-%m-%d), $(nproc) CPUs):"
"$build/bench/launch_bench" --app "$build/Quorvale.app" \
  --floor-context "$build/bench/floor_context" --floor-eval "$build/bench/floor_eval" \
  --work "$work" ${launch_args[@]+"${launch_args[@]}"}

if [ "$micro" -eq 1 ]; then
  echo
  "$build/bench/micro_bench"
fi
