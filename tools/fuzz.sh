#!/usr/bin/env bash
# Builds the libFuzzer targets with the sanitizers and runs each one for a
# bounded time (FUZZ_SECONDS, 60 by default), starting from the seeds in
# fuzz/corpus. New inputs go to a scratch folder, never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  seeds=fuzz/corpus/${name#fuzz_}
  mkdir -p "$scratch/$name"
  echo "== $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$scratch/" "$scratch/$name" "$seeds" 2>&1 | tail -n 12
done
