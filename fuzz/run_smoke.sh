#!/usr/bin/env bash
# A short run of a fuzzer from a copy of its kept corpus: fuzzer, corpus, scratch folder, seconds,
# and the longest input in bytes (libFuzzer's own limit when not given).
set -euo pipefail
fuzzer=$1 corpus=$2 scratch=$3 seconds=${4:-60} longest=${5:-}
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$corpus"/* "$scratch"/
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  ${longest:+-max_len="$longest"} -print_final_stats=1 "$scratch"
