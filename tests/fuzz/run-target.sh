#!/bin/sh
# Runs a fuzz target a fixed number of times, from its seeds: run-target.sh TARGET SEEDS RUNS.
# What the run finds goes to a corpus of its own that is removed afterwards, so that a run neither
# grows the seeds in the tree nor starts from what an earlier run found; a crash leaves its input
# in the working folder (crash-*), and libFuzzer's last lines give the coverage reached.
set -eu
target=$1
seeds=$2
runs=$3
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$target" -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$corpus" "$seeds"
