#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time; fails on the first
# crash, leak, sanitizer report or broken contract.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [build folder, default build/fuzz]
# Each target starts from its seed corpus fuzz/corpus/<name>/ (and fuzz/<name>.dict when there
# is one); new inputs go to a temporary folder, so the seeds in the repository stay as they are.
# A crashing input is kept as <build folder>/artifacts/<Target>-crash-<hash>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${2:-build/fuzz}"
targets=(BundleFuzzer StoryboardFuzzer)

./scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DQUORVALE_FUZZ=ON -DQUORVALE_TESTS=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  name="$(echo "${target%Fuzzer}" | tr '[:upper:]' '[:lower:]')"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$build/artifacts/$target-")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  mkdir -p "$work/$name"
  echo "fuzz: $target for ${seconds}s from fuzz/corpus/$name" >&2
  if ! "$build/fuzz/$target" "${options[@]}" "$work/$name" "fuzz/corpus/$name" \
      >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log" >&2
    echo "fuzz: $target failed; the input is in $build/artifacts/" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log")"
  echo "fuzz: $target survived ${runs:-?} executions" >&2
done
